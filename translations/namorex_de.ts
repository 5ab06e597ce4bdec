<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>TCommandLine</name>
    <message>
        <source>Usage: %1 [options] [--] [directory [filter]]</source>
        <translation>Aufruf: %1 [Optionen] [--] [Verzeichnis [Filter]]</translation>
    </message>
    <message>
        <source>Renames the files of one directory by editing their names as plain text.</source>
        <translation>Benennt die Dateien eines Verzeichnisses um, indem ihre Namen als reiner Text bearbeitet werden.</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumente:</translation>
    </message>
    <message>
        <source>directory whose files are listed at once</source>
        <translation>Verzeichnis, dessen Dateien gleich aufgelistet werden</translation>
    </message>
    <message>
        <source>file filter with the wildcards * and ? (default *)</source>
        <translation>Dateifilter mit den Platzhaltern * und ? (Vorgabe *)</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>show this help and exit</source>
        <translation>diese Hilfe zeigen und beenden</translation>
    </message>
    <message>
        <source>show the version and exit</source>
        <translation>die Version zeigen und beenden</translation>
    </message>
    <message>
        <source>end of the options: a directory may start with &quot;-&quot;</source>
        <translation>Ende der Optionen: ein Verzeichnis darf mit „-“ beginnen</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>„%1 --help“ zeigt weitere Informationen.</translation>
    </message>
</context>
<context>
    <name>TDialogs</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Verwerfen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Rename with swaps and shifts</source>
        <translation>Mit Vertauschen und Verschieben umbenennen</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <source>Lines that failed: %1.</source>
        <translation>Fehlgeschlagene Zeilen: %1.</translation>
    </message>
    <message>
        <source>Files renamed: %1.</source>
        <translation>Umbenannte Dateien: %1.</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Not now</source>
        <translation>&amp;Nicht jetzt</translation>
    </message>
</context>
<context>
    <name>TEditMarks</name>
    <message>
        <source>1 problem</source>
        <translation>1 Problem</translation>
    </message>
    <message>
        <source>%1 problems</source>
        <translation>%1 Probleme</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Zeile %1: %2</translation>
    </message>
</context>
<context>
    <name>TFileHandling</name>
    <message>
        <source>Could not read directory %1</source>
        <translation>Verzeichnis %1 konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 not valid UTF-8, %2 holding a line break</source>
        <translation>%1 kein gültiges UTF-8, %2 mit Zeilenumbruch</translation>
    </message>
    <message>
        <source>not valid UTF-8</source>
        <translation>kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>holding a line break</source>
        <translation>mit Zeilenumbruch</translation>
    </message>
    <message>
        <source>1 name left out</source>
        <translation>1 Name ausgelassen</translation>
    </message>
    <message>
        <source>%1 names left out</source>
        <translation>%1 Namen ausgelassen</translation>
    </message>
</context>
<context>
    <name>TImportFile</name>
    <message>
        <source>Could not open file %1: not a plain file</source>
        <translation>Datei %1 konnte nicht geöffnet werden: keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>Could not read file %1: it is larger than %2 MiB</source>
        <translation>Datei %1 konnte nicht gelesen werden: sie ist größer als %2 MiB</translation>
    </message>
    <message>
        <source>Could not open file %1: %2</source>
        <translation>Datei %1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>Could not read file %1: %2</source>
        <translation>Datei %1 konnte nicht gelesen werden: %2</translation>
    </message>
</context>
<context>
    <name>TNameCheck</name>
    <message>
        <source>no new name given</source>
        <translation>kein neuer Name angegeben</translation>
    </message>
    <message>
        <source>line %1 gives the same name</source>
        <translation>Zeile %1 gibt denselben Namen an</translation>
    </message>
    <message>
        <source>line %1 gives the same name in other letter case, which this disk does not tell apart</source>
        <translation>Zeile %1 gibt denselben Namen in anderer Groß-/Kleinschreibung an, die dieses Laufwerk nicht unterscheidet</translation>
    </message>
    <message>
        <source> (the file of line %1)</source>
        <translation> (die Datei aus Zeile %1)</translation>
    </message>
    <message>
        <source>the file of line %1 still has that name when this line is renamed (allow swaps and shifts to rename both)</source>
        <translation>die Datei aus Zeile %1 trägt diesen Namen noch, wenn diese Zeile umbenannt wird (Vertauschen und Verschieben erlauben, um beide umzubenennen)</translation>
    </message>
</context>
<context>
    <name>TNameTemplate</name>
    <message>
        <source>Unknown field %1 in the template</source>
        <translation>Unbekanntes Feld %1 im Muster</translation>
    </message>
    <message>
        <source>The field %1 in the template takes no format</source>
        <translation>Das Feld %1 im Muster nimmt kein Format an</translation>
    </message>
    <message>
        <source>The field %1 in the template takes lower or upper as its format</source>
        <translation>Das Feld %1 im Muster nimmt als Format nur lower oder upper an</translation>
    </message>
    <message>
        <source>The field %1 in the template takes only zeros as its format</source>
        <translation>Das Feld %1 im Muster nimmt als Format nur Nullen an</translation>
    </message>
    <message>
        <source>The field %1 in the template has an empty format</source>
        <translation>Das Feld %1 im Muster hat ein leeres Format</translation>
    </message>
    <message>
        <source>The template is empty</source>
        <translation>Das Muster ist leer</translation>
    </message>
    <message>
        <source>Unmatched } at character %1 of the template (write }} for a brace)</source>
        <translation>Überzähliges } an Zeichen %1 des Musters (}} für eine Klammer schreiben)</translation>
    </message>
    <message>
        <source>Unclosed { at character %1 of the template (write {{ for a brace)</source>
        <translation>Nicht geschlossenes { an Zeichen %1 des Musters ({{ für eine Klammer schreiben)</translation>
    </message>
    <message>
        <source>1 line kept its text: a field of the template has no value for &quot;%1&quot;.</source>
        <translation>1 Zeile blieb unverändert: ein Feld des Musters hat keinen Wert für „%1“.</translation>
    </message>
    <message>
        <source>%1 lines kept their text: a field of the template has no value for them. The first is &quot;%2&quot;.</source>
        <translation>%1 Zeilen blieben unverändert: ein Feld des Musters hat für sie keinen Wert. Die erste ist „%2“.</translation>
    </message>
</context>
<context>
    <name>TProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 of %2 files</source>
        <translation>%1 von %2 Dateien</translation>
    </message>
</context>
<context>
    <name>TRegexReplace</name>
    <message>
        <source>Invalid regular expression: %1 at character %2</source>
        <translation>Ungültiger regulärer Ausdruck: %1 an Zeichen %2</translation>
    </message>
    <message>
        <source>The regular expression could not be applied to line %1: %2</source>
        <translation>Der reguläre Ausdruck konnte nicht auf Zeile %1 angewendet werden: %2</translation>
    </message>
    <message>
        <source>The replacement uses %1, a group the expression does not have</source>
        <translation>Die Ersetzung verwendet %1, eine Gruppe, die der Ausdruck nicht hat</translation>
    </message>
    <message>
        <source>The replacement holds a line break, which would change the number of lines</source>
        <translation>Die Ersetzung enthält einen Zeilenumbruch, der die Anzahl der Zeilen ändern würde</translation>
    </message>
</context>
<context>
    <name>TRenameCommand</name>
    <message>
        <source>the swap or cycle it belongs to could not be completed</source>
        <translation>der Tausch oder Ring, zu dem sie gehört, konnte nicht abgeschlossen werden</translation>
    </message>
    <message>
        <source>; it is now named %1</source>
        <translation>; sie heißt jetzt %1</translation>
    </message>
</context>
<context>
    <name>TRenameJournal</name>
    <message>
        <source>The rename journal %1 cannot be read</source>
        <translation>Das Umbenennungsprotokoll %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The rename journal %1 cannot be read: %2</source>
        <translation>Das Umbenennungsprotokoll %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Could not write the rename journal %1: %2</source>
        <translation>Das Umbenennungsprotokoll %1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Another rename or undo is running; try again when it has finished</source>
        <translation>Eine andere Umbenennung oder ein Rückgängigmachen läuft gerade; versuchen Sie es erneut, wenn sie beendet ist</translation>
    </message>
    <message>
        <source>The rename before this one in %1 did not finish: it can no longer be undone, only this one can.</source>
        <translation>Die vorige Umbenennung in %1 wurde nicht beendet: Sie kann nicht mehr rückgängig gemacht werden, nur noch diese.</translation>
    </message>
</context>
<context>
    <name>TRenameReason</name>
    <message>
        <source>a file with that name already exists</source>
        <translation>eine Datei mit diesem Namen existiert bereits</translation>
    </message>
    <message>
        <source>a file with that name in other letter case already exists, and this disk does not tell letter case apart</source>
        <translation>eine Datei mit diesem Namen in anderer Groß-/Kleinschreibung existiert bereits, und dieses Laufwerk unterscheidet Groß- und Kleinschreibung nicht</translation>
    </message>
    <message>
        <source>another line gives the same name</source>
        <translation>eine andere Zeile gibt denselben Namen an</translation>
    </message>
    <message>
        <source>the name may not contain /</source>
        <translation>der Name darf kein / enthalten</translation>
    </message>
    <message>
        <source>permission denied</source>
        <translation>Zugriff verweigert</translation>
    </message>
    <message>
        <source>the file is gone</source>
        <translation>die Datei ist nicht mehr da</translation>
    </message>
    <message>
        <source>the name is too long</source>
        <translation>der Name ist zu lang</translation>
    </message>
    <message>
        <source>the name may not contain NUL</source>
        <translation>der Name darf kein NUL enthalten</translation>
    </message>
    <message>
        <source>the name may not be &quot;.&quot; or &quot;..&quot;</source>
        <translation>der Name darf nicht „.“ oder „..“ sein</translation>
    </message>
    <message>
        <source>another file has that name now; it was left as it is</source>
        <translation>eine andere Datei hat jetzt diesen Namen; sie wurde nicht verändert</translation>
    </message>
    <message>
        <source>the file, its folder or the disk does not allow this rename</source>
        <translation>die Datei, ihr Ordner oder der Datenträger erlaubt diese Umbenennung nicht</translation>
    </message>
    <message>
        <source>the disk does not accept this name</source>
        <translation>der Datenträger akzeptiert diesen Namen nicht</translation>
    </message>
    <message>
        <source>the disk is read-only</source>
        <translation>der Datenträger ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>the disk could not be read or written (was it removed?)</source>
        <translation>der Datenträger konnte nicht gelesen oder beschrieben werden (wurde er entfernt?)</translation>
    </message>
    <message>
        <source>the disk&apos;s driver would lose what the folder holds; rename it on another computer or after mounting the disk another way</source>
        <translation>der Treiber des Datenträgers würde den Inhalt des Ordners verlieren; benennen Sie ihn an einem anderen Computer oder nach anderem Einbinden des Datenträgers um</translation>
    </message>
</context>
<context>
    <name>TRenameSummary</name>
    <message>
        <source>Cancelled: %1 %2 renamed, %3 not renamed.</source>
        <translation>Abgebrochen: %1 %2 umbenannt, %3 nicht umbenannt.</translation>
    </message>
    <message>
        <source>file</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>files</source>
        <translation>Dateien</translation>
    </message>
</context>
<context>
    <name>TRenameUndo</name>
    <message>
        <source>Undo last rename: 1 file in %1 renamed back</source>
        <translation>Letzte Umbenennung rückgängig gemacht: 1 Datei in %1 zurückbenannt</translation>
    </message>
    <message>
        <source>Undo last rename: %1 files in %2 renamed back</source>
        <translation>Letzte Umbenennung rückgängig gemacht: %1 Dateien in %2 zurückbenannt</translation>
    </message>
</context>
<context>
    <name>TWorkingSet</name>
    <message>
        <source>You have to select either files, directories or both in the filter.</source>
        <translation>Im Filter müssen Dateien, Verzeichnisse oder beides gewählt sein.</translation>
    </message>
    <message>
        <source>No files will be found because of too restrictive attribute filter</source>
        <translation>Wegen des zu engen Attributfilters werden keine Dateien gefunden</translation>
    </message>
    <message>
        <source>No files to rename</source>
        <translation>Keine Dateien zum Umbenennen</translation>
    </message>
    <message>
        <source>Number of filenames (%1) is not equal to the original number (%2)</source>
        <translation>Die Anzahl der Dateinamen (%1) ist nicht gleich der ursprünglichen Anzahl (%2)</translation>
    </message>
    <message>
        <source>No new name given for %1</source>
        <translation>Kein neuer Name für %1 angegeben</translation>
    </message>
    <message>
        <source>Failed renaming %1 to %2</source>
        <translation>%1 konnte nicht in %2 umbenannt werden</translation>
    </message>
    <message>
        <source>Errors occurred:</source>
        <translation>Es sind Fehler aufgetreten:</translation>
    </message>
    <message>
        <source>Rename successful</source>
        <translation>Umbenennen erfolgreich</translation>
    </message>
    <message>
        <source>Everything&apos;s the same</source>
        <translation>Alles ist unverändert</translation>
    </message>
</context>
<context>
    <name>TfrmNamorex</name>
    <message>
        <source>1 line has problems and will not be renamed.</source>
        <translation>1 Zeile hat Probleme und wird nicht umbenannt.</translation>
    </message>
    <message>
        <source>%1 lines have problems and will not be renamed.</source>
        <translation>%1 Zeilen haben Probleme und werden nicht umbenannt.</translation>
    </message>
    <message>
        <source>Rename the other %1?</source>
        <translation>Die übrigen %1 umbenennen?</translation>
    </message>
    <message>
        <source>Namorex</source>
        <translation>Namorex</translation>
    </message>
    <message>
        <source>Namorex v1.4</source>
        <translation>Namorex v1.4</translation>
    </message>
    <message>
        <source>Batch renamer</source>
        <translation>Umbenenner</translation>
    </message>
    <message>
        <source>names as plain text</source>
        <translation>Namen als Text</translation>
    </message>
    <message>
        <source>File selection</source>
        <translation>Dateiauswahl</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Verzeichnis</translation>
    </message>
    <message>
        <source>Pick directory</source>
        <translation>Verzeichnis wählen</translation>
    </message>
    <message>
        <source>File filter</source>
        <translation>Dateifilter</translation>
    </message>
    <message>
        <source>Re&amp;move extensions in file list</source>
        <translation>Endungen in der Liste aus&amp;blenden</translation>
    </message>
    <message>
        <source>&amp;Select files</source>
        <translation>Ein&amp;lesen</translation>
    </message>
    <message>
        <source>Sort by</source>
        <translation>Sortieren nach</translation>
    </message>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>extension</source>
        <translation>Endung</translation>
    </message>
    <message>
        <source>size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>modified</source>
        <translation>Änderungszeit</translation>
    </message>
    <message>
        <source>&amp;Case sensitive sorting</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Edit file names</source>
        <translation>Dateinamen bearbeiten</translation>
    </message>
    <message>
        <source>Line:</source>
        <translation>Zeile:</translation>
    </message>
    <message>
        <source>Column:</source>
        <translation>Spalte:</translation>
    </message>
    <message>
        <source>Selection:</source>
        <translation>Auswahl:</translation>
    </message>
    <message>
        <source>&amp;Rename files</source>
        <translation>Dateien &amp;umbenennen</translation>
    </message>
    <message>
        <source>Ctrl+Enter</source>
        <translation>Strg+Eingabe</translation>
    </message>
    <message>
        <source>Original file names</source>
        <translation>Ursprüngliche Dateinamen</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Verzeichnis:</translation>
    </message>
    <message>
        <source>Revert to &amp;original file names</source>
        <translation>Ursprüngliche Datei&amp;namen wiederherstellen</translation>
    </message>
    <message>
        <source>Import file names</source>
        <translation>Dateinamen importieren</translation>
    </message>
    <message>
        <source>Load from text file</source>
        <translation>Aus Textdatei laden</translation>
    </message>
    <message>
        <source>Paste from clipboard</source>
        <translation>Aus der Zwischenablage einfügen</translation>
    </message>
    <message>
        <source>Get first file from each directory</source>
        <translation>Erste Datei jedes Verzeichnisses holen</translation>
    </message>
    <message>
        <source>Use these as filenames</source>
        <translation>Als Dateinamen übernehmen</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>&amp;Text to find</source>
        <translation>Such&amp;text</translation>
    </message>
    <message>
        <source>Text to find</source>
        <translation>Suchtext</translation>
    </message>
    <message>
        <source>&amp;Ignore case</source>
        <translation>Groß-/Kleinschreibung &amp;ignorieren</translation>
    </message>
    <message>
        <source>Replace with</source>
        <translation>Ersetzen durch</translation>
    </message>
    <message>
        <source>&amp;Delete text</source>
        <translation>Text lösc&amp;hen</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>&amp;Text to insert</source>
        <translation>Einzufügender &amp;Text</translation>
    </message>
    <message>
        <source>Text to insert</source>
        <translation>Einzufügender Text</translation>
    </message>
    <message>
        <source>Insert at start of each line</source>
        <translation>Am Anfang jeder Zeile einfügen</translation>
    </message>
    <message>
        <source>Append to end of each line</source>
        <translation>Am Ende jeder Zeile anhängen</translation>
    </message>
    <message>
        <source>At character number</source>
        <translation>Ab Zeichen Nummer</translation>
    </message>
    <message>
        <source>(1 = beginning of line)</source>
        <translation>(1 = Zeilenanfang)</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>How many characters?</source>
        <translation>Wie viele Zeichen?</translation>
    </message>
    <message>
        <source>Delete from start of each line</source>
        <translation>Am Anfang jeder Zeile löschen</translation>
    </message>
    <message>
        <source>Delete from end of each line</source>
        <translation>Am Ende jeder Zeile löschen</translation>
    </message>
    <message>
        <source>Starting at character</source>
        <translation>Ab Zeichen</translation>
    </message>
    <message>
        <source>Capitalize</source>
        <translation>Groß/klein</translation>
    </message>
    <message>
        <source>CONVERT ALL TEXT TO UPPER CASE</source>
        <translation>GESAMTEN TEXT IN GROSSBUCHSTABEN</translation>
    </message>
    <message>
        <source>convert all text to lower case</source>
        <translation>gesamten text in kleinbuchstaben</translation>
    </message>
    <message>
        <source>Capitalize first letter of each line, the rest in lower case</source>
        <translation>Erster Buchstabe jeder Zeile groß, der Rest klein</translation>
    </message>
    <message>
        <source>Capitalize First Letter Of Each Word, The Rest In Lower Case</source>
        <translation>Erster Buchstabe Jedes Wortes Groß, Der Rest Klein</translation>
    </message>
    <message>
        <source>Numbering</source>
        <translation>Nummerierung</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Start of line</source>
        <translation>Zeilenanfang</translation>
    </message>
    <message>
        <source>End of Line</source>
        <translation>Zeilenende</translation>
    </message>
    <message>
        <source>Insert at character</source>
        <translation>Bei Zeichen einfügen</translation>
    </message>
    <message>
        <source>Append text</source>
        <translation>Text anhängen</translation>
    </message>
    <message>
        <source>Replace _ with space</source>
        <translation>_ durch Leerzeichen ersetzen</translation>
    </message>
    <message>
        <source>Start with number</source>
        <translation>Beginnen mit Nummer</translation>
    </message>
    <message>
        <source>Pad zeroes to width</source>
        <translation>Mit Nullen auffüllen auf Breite</translation>
    </message>
    <message>
        <source>Example:</source>
        <translation>Beispiel:</translation>
    </message>
    <message>
        <source>Example</source>
        <translation>Beispiel</translation>
    </message>
    <message>
        <source>Perform &amp;action</source>
        <translation>Aktion an&amp;wenden</translation>
    </message>
    <message>
        <source>&amp;Undo action</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>Revert to &amp;original names</source>
        <translation>Ursprüngliche &amp;Namen wiederherstellen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Original file names in separate tab</source>
        <translation>&amp;Ursprüngliche Dateinamen auf eigener Seite</translation>
    </message>
    <message>
        <source>&amp;Actions</source>
        <translation>&amp;Aktionen</translation>
    </message>
    <message>
        <source>Show &amp;files</source>
        <translation>&amp;Dateien anzeigen</translation>
    </message>
    <message>
        <source>Show &amp;directories</source>
        <translation>&amp;Verzeichnisse anzeigen</translation>
    </message>
    <message>
        <source>&amp;Items without attributes</source>
        <translation>Einträge &amp;ohne Attribute</translation>
    </message>
    <message>
        <source>Attribute: &amp;Read-only</source>
        <translation>Attribut: &amp;Schreibgeschützt</translation>
    </message>
    <message>
        <source>Attribute: &amp;Hidden</source>
        <translation>Attribut: Ve&amp;rsteckt</translation>
    </message>
    <message>
        <source>Attribute: &amp;Archive</source>
        <translation>Attribut: &amp;Archiv</translation>
    </message>
    <message>
        <source>Attribute: &amp;System</source>
        <translation>Attribut: S&amp;ystem</translation>
    </message>
    <message>
        <source>(Hide actions)</source>
        <translation>(Ausblenden)</translation>
    </message>
    <message>
        <source>(Show actions)</source>
        <translation>(Einblenden)</translation>
    </message>
    <message>
        <source>Select target directory</source>
        <translation>Zielverzeichnis wählen</translation>
    </message>
    <message>
        <source>Nothing entered</source>
        <translation>Nichts eingegeben</translation>
    </message>
    <message>
        <source>Original files names</source>
        <translation>Ursprüngliche Dateinamen</translation>
    </message>
    <message>
        <source>Dir&amp;ectory</source>
        <translation>&amp;Verzeichnis</translation>
    </message>
    <message>
        <source>Fi&amp;le filter</source>
        <translation>Datei&amp;filter</translation>
    </message>
    <message>
        <source>Sort &amp;by</source>
        <translation>S&amp;ortieren nach</translation>
    </message>
    <message>
        <source>natural</source>
        <translation>natürlich</translation>
    </message>
    <message>
        <source>Reverse sortin&amp;g order</source>
        <translation>Reihenfolge um&amp;kehren</translation>
    </message>
    <message>
        <source>Replace &amp;with</source>
        <translation>Ersetzen dur&amp;ch</translation>
    </message>
    <message>
        <source>Regular e&amp;xpression</source>
        <translation>Regulärer Au&amp;sdruck</translation>
    </message>
    <message>
        <source>Template</source>
        <translation>Muster</translation>
    </message>
    <message>
        <source>&amp;Template</source>
        <translation>&amp;Muster</translation>
    </message>
    <message>
        <source>Fields: {name} {ext} {n:000} {modified:yyyy-MM-dd} {taken:HH.mm.ss} {camera} {width}
{height} {artist} {album} {title} {year} {genre} {track:00}; {{ and }} for braces</source>
        <translation>Felder: {name} {ext} {n:000} {modified:yyyy-MM-dd} {taken:HH.mm.ss} {camera} {width}
{height} {artist} {album} {title} {year} {genre} {track:00}; {{ und }} für Klammern</translation>
    </message>
    <message>
        <source>Adva&amp;nced filter</source>
        <translation>&amp;Erweiterter Filter</translation>
    </message>
    <message>
        <source>Allow &amp;swaps and shifts</source>
        <translation>&amp;Vertauschen und Verschieben erlauben</translation>
    </message>
    <message>
        <source>&amp;Undo last rename</source>
        <translation>Letztes Umbenennen rückgängig &amp;machen</translation>
    </message>
    <message>
        <source>Discard the edited names?</source>
        <translation>Die bearbeiteten Namen verwerfen?</translation>
    </message>
    <message>
        <source>Renaming files...</source>
        <translation>Dateien werden umbenannt …</translation>
    </message>
    <message>
        <source>Undoing the last rename...</source>
        <translation>Das letzte Umbenennen wird rückgängig gemacht …</translation>
    </message>
    <message>
        <source>There is nothing to undo</source>
        <translation>Es gibt nichts rückgängig zu machen</translation>
    </message>
    <message>
        <source>Reading the files...</source>
        <translation>Die Dateien werden gelesen …</translation>
    </message>
    <message>
        <source>(no value for this file: the line stays)</source>
        <translation>(kein Wert für diese Datei: die Zeile bleibt)</translation>
    </message>
    <message>
        <source>The last rename in %1 did not finish. Undo it now?</source>
        <translation>Die letzte Umbenennung in %1 wurde nicht beendet. Jetzt rückgängig machen?</translation>
    </message>
    <message>
        <source>The rename cannot be recorded for Undo last rename. Rename anyway?</source>
        <translation>Die Umbenennung kann für „Letztes Umbenennen rückgängig machen“ nicht aufgezeichnet werden. Trotzdem umbenennen?</translation>
    </message>
</context>
</TS>
