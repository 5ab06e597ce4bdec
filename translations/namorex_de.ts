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
</context>
<context>
    <name>TFileHandling</name>
    <message>
        <source>Could not read directory %1</source>
        <translation>Verzeichnis %1 konnte nicht gelesen werden</translation>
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
        <source>&amp;Directory</source>
        <translation>&amp;Verzeichnis</translation>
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
        <source>&amp;File filter</source>
        <translation>Datei&amp;filter</translation>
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
        <source>&amp;Sort by</source>
        <translation>&amp;Sortieren nach</translation>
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
        <source>Re&amp;verse sorting order</source>
        <translation>Reihenfolge um&amp;kehren</translation>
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
        <source>&amp;Replace with</source>
        <translation>Ersetzen dur&amp;ch</translation>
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
        <source>&amp;Advanced filter</source>
        <translation>&amp;Erweiterter Filter</translation>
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
</context>
</TS>
