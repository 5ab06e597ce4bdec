// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/translations.h"
#include "app/window/formmap.h"
#include "support/fixturefiles.h"
#include "support/windowfixture.h"

#include <QAbstractButton>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

// The window in German, and the translation files against the sources: every
// text the sources hold has a finished translation in every shipped file.
class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void englishWithoutTranslation();
    void germanWindow();
    void germanAcceleratorsDoNotClash();
    void everySourceTextIsTranslated();
};

namespace {

// One message of a .ts file: where it is and what it says.
struct TMessage {
    QString context, source, comment, translation;
    bool finished = false;
    QString key() const { return context + u'\x1f' + source + u'\x1f' + comment; }
};

// The messages of a .ts file; a file that cannot be read or parsed fails the test.
QList<TMessage> ReadTs(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = path + ": " + file.errorString();
        return {};
    }
    QList<TMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    TMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == u"name") {
            context = xml.readElementText();
        } else if (name == u"message") {
            message = TMessage{context, {}, {}, {}, false};
        } else if (name == u"source") {
            message.source = xml.readElementText();
        } else if (name == u"comment") {
            message.comment = xml.readElementText();
        } else if (name == u"translation") {
            const auto type = xml.attributes().value("type");
            message.translation = xml.readElementText();
            message.finished = type.isEmpty() && !message.translation.isEmpty();
            messages.append(message);
        }
    }
    if (xml.hasError())
        *error = QString("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
    return messages;
}

// The letter after the single "&" of a caption, lower-cased; none without one.
QChar Accelerator(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i; // "&&" shows an ampersand
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

// The captions with an accelerator inside a widget: buttons, check boxes,
// labels and group boxes, as "caption (object name)".
void CollectCaptions(const QWidget& area, QMultiMap<QChar, QString>& captions) {
    const auto add = [&](const QString& caption, const QObject& owner) {
        const QChar letter = Accelerator(caption);
        if (!letter.isNull())
            captions.insert(letter, caption + " (" + owner.objectName() + ")");
    };
    for (const QAbstractButton* button : area.findChildren<QAbstractButton*>())
        add(button->text(), *button);
    for (const QLabel* label : area.findChildren<QLabel*>())
        add(label->text(), *label);
    for (const QGroupBox* box : area.findChildren<QGroupBox*>())
        add(box->title(), *box);
}

// "letter: caption, caption" for every letter that more than one caption uses.
QStringList Clashes(const QMultiMap<QChar, QString>& captions) {
    QStringList clashes;
    for (const QChar letter : captions.uniqueKeys()) {
        const QStringList users = captions.values(letter);
        if (users.size() > 1)
            clashes.append(QString(letter) + ": " + users.join(", "));
    }
    return clashes;
}

} // namespace

void TestTranslations::cleanup() {
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

void TestTranslations::englishWithoutTranslation() {
    // No translation for English: the source texts show.
    QVERIFY(!InstallTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates),
                                 NAMOREX_QM_DIR));
    TWindowFixture window;
    QCOMPARE(window.ui().btnSelect->text(), QString("&Select files"));
}

void TestTranslations::germanWindow() {
    QVERIFY(InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Austria), NAMOREX_QM_DIR));
    TWindowFixture window;
    auto& ui = window.ui();
    QCOMPARE(ui.btnSelect->text(), QString("Ein&lesen"));
    QCOMPARE(ui.miFile->title(), QString("&Datei"));
    QCOMPARE(ui.miExit->text(), QString("&Beenden"));
    QCOMPARE(ui.pcActions->tabText(ui.pcActions->indexOf(ui.tsNumbering)), QString("Nummerierung"));
    QCOMPARE(ui.cmbSorting->itemText(SortItemOf(*ui.cmbSorting, skSize)), QString("Größe"));
    // Data, not captions, stays as it is.
    QCOMPARE(ui.edFileFilter->text(), QString("*"));
    QStringList separators;
    for (int i = 0; i < ui.cmbNumberingAppend->count(); ++i)
        separators.append(ui.cmbNumberingAppend->itemText(i));
    QCOMPARE(separators, (QStringList{".", "._", ",", ",_", "-", "-_", " -", "_-_"}));

    // Messages from the window and from the core.
    ui.btnApplyLoaded->click();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::Information), QStringList{"Nichts eingegeben"});
    ui.btnRename->click();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorBox),
             QStringList{"Keine Dateien zum Umbenennen."});

    // A caption filled in at run time.
    QTemporaryDir listed;
    QVERIFY(listed.isValid());
    fixture::MakeFile(listed.filePath("a.txt"));
    fixture::MakeFile(listed.filePath("b.txt"));
    ui.edDir->setText(listed.path());
    ui.btnSelect->click();
    QCOMPARE(ui.pcMain->tabText(ui.pcMain->indexOf(ui.tabOrig)),
             QString("Ursprüngliche Dateinamen (2)"));

    // The marks and the rename summary: reasons come from the core.
    ui.memEdit->setPlainText("b\nb\n");
    QCOMPARE(ui.laProblems->text(), QString("1 Problem"));
    QCOMPARE(
        ui.laProblems->toolTip(),
        QString("Zeile 1: eine Datei mit diesem Namen existiert bereits (die Datei aus Zeile 2)"));
    window.dialogs.clear();
    window.dialogs.problemsAnswers.enqueue(TDialogs::TProblemsAnswer::RenameOthers);
    ui.btnRename->click();
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ProblemsQuestion),
             QStringList{"1 Zeile hat Probleme und wird nicht umbenannt. "
                         "Die übrigen 1 umbenennen?"});
    QCOMPARE(window.dialogs.texts(TDialogRecorder::ErrorDialog),
             QStringList{"Es sind Fehler aufgetreten:\r\r" + listed.filePath("a.txt") +
                         " konnte nicht in b.txt umbenannt werden: "
                         "eine Datei mit diesem Namen existiert bereits\r\n"});
    QVERIFY(QFile::exists(listed.filePath("a.txt")));
}

void TestTranslations::germanAcceleratorsDoNotClash() {
    QVERIFY(InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany), NAMOREX_QM_DIR));
    TWindowFixture window;
    auto& ui = window.ui();
    QStringList clashes;

    // Each menu, and the menu bar's titles.
    QMultiMap<QChar, QString> menuTitles;
    for (QAction* item : ui.menuMain->actions()) {
        menuTitles.insert(Accelerator(item->text()), item->text());
        QMultiMap<QChar, QString> entries;
        for (const QAction* entry : item->menu()->actions()) {
            if (!Accelerator(entry->text()).isNull())
                entries.insert(Accelerator(entry->text()), entry->text());
        }
        for (const QString& clash : Clashes(entries))
            clashes.append(item->text() + " menu: " + clash);
    }

    // What the window shows at once: the file selection, one page of the
    // lists, one action page with the action buttons, and the menu bar.
    for (int list = 0; list < ui.pcMain->count(); ++list) {
        for (int action = 0; action < ui.pcActions->count(); ++action) {
            QMultiMap<QChar, QString> shown = menuTitles;
            CollectCaptions(*ui.gbSelection, shown);
            CollectCaptions(*ui.pcMain->widget(list), shown);
            CollectCaptions(*ui.pcActions->widget(action), shown);
            for (const QAbstractButton* button : {static_cast<QAbstractButton*>(ui.btnAction),
                                                  static_cast<QAbstractButton*>(ui.btnUndo)})
                shown.insert(Accelerator(button->text()), button->text());
            for (const QString& clash : Clashes(shown)) {
                // Each clash once, with the first pages that show it.
                if (!clashes.filter(clash).isEmpty())
                    continue;
                clashes.append(ui.pcMain->tabText(list) + " / " + ui.pcActions->tabText(action) +
                               ": " + clash);
            }
        }
    }
    QVERIFY2(clashes.isEmpty(), qPrintable("\n" + clashes.join("\n")));
}

void TestTranslations::everySourceTextIsTranslated() {
    // The texts of the sources as lupdate finds them now, into a file of our own.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString current = scratch.filePath("current.ts");
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(NAMOREX_LUPDATE, {"-locations", "none", "-no-obsolete",
                                    QDir(NAMOREX_SOURCE_DIR).filePath("src"), "-ts", current});
    QVERIFY(lupdate.waitForFinished(300000));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());
    QString error;
    const QList<TMessage> sourceTexts = ReadTs(current, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(sourceTexts.size() > 50);

    const QStringList shipped = QDir(NAMOREX_SOURCE_DIR "/translations")
                                    .entryList({"namorex_*.ts"}, QDir::Files, QDir::Name);
    QVERIFY(shipped.contains("namorex_de.ts"));
    for (const QString& name : shipped) {
        QMap<QString, TMessage> translated;
        const QString path = QDir(NAMOREX_SOURCE_DIR "/translations").filePath(name);
        for (const TMessage& message : ReadTs(path, &error))
            translated.insert(message.key(), message);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QStringList missing, wrong;
        for (const TMessage& text : sourceTexts) {
            const TMessage found = translated.value(text.key());
            if (!found.finished) {
                missing.append(text.context + ": \"" + text.source + "\"");
                continue;
            }
            // Placeholders are filled in by the program: each must stay.
            for (int n = 1; n <= 9; ++n) {
                const QString mark = "%" + QString::number(n);
                if (text.source.contains(mark) != found.translation.contains(mark))
                    wrong.append(text.source + " -> " + found.translation + " (" + mark + ")");
            }
            // A caption with an accelerator keeps one.
            if (Accelerator(text.source).isNull() != Accelerator(found.translation).isNull())
                wrong.append(text.source + " -> " + found.translation + " (accelerator)");
        }
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QString("%1: %2 source texts have no finished translation (run "
                                    "cmake --build build --target namorex_lupdate, then "
                                    "translate them):\n")
                                .arg(name)
                                .arg(missing.size()) +
                            missing.join("\n")));
        QVERIFY2(wrong.isEmpty(), qPrintable(name + ":\n" + wrong.join("\n")));
    }
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
