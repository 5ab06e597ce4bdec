// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/initext.h"

#include <QtTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The whole literal, NUL bytes included.
template <qsizetype N> QByteArray Bytes(const char (&text)[N]) {
    return QByteArray(text, N - 1);
}

// Writes given as "section/key=value" lines, one per write.
QList<TIniWrite> Writes(const QStringList& lines) {
    QList<TIniWrite> writes;
    for (const QString& line : lines) {
        const qsizetype slash = line.indexOf(u'/');
        const qsizetype equals = line.indexOf(u'=', slash);
        writes.append({line.first(slash).toUtf8(),
                       line.sliced(slash + 1, equals - slash - 1).toUtf8(),
                       line.sliced(equals + 1)});
    }
    return writes;
}

} // namespace

// The text model alone: how each line reads, and that patching changes what
// reading finds and nothing else.
class TestIniText : public QObject {
    Q_OBJECT

private slots:
    void value_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<std::optional<QString>>("expected");
        const std::optional<QString> none;
        QTest::newRow("CR alone ends a line") << QByteArray("[s]\rk=1\rj=2") << "s"
                                              << "j" << std::optional<QString>("2");
        QTest::newRow("NUL ends a line") << Bytes("[s]\0k=1\0j=2\0") << "s"
                                         << "j" << std::optional<QString>("2");
        QTest::newRow("split at the first equals sign") << QByteArray("[s]\n k = a=b ]\n") << "s"
                                                        << "k" << std::optional<QString>("a=b ]");
        QTest::newRow("blanks inside a key name") << QByteArray("[s]\n\tmy key\t= v\n") << "s"
                                                  << "my key" << std::optional<QString>("v");
        QTest::newRow("text after the header's bracket")
            << QByteArray("[ s ] ; note ]\nk=v\n") << "s"
            << "k" << std::optional<QString>("v");
        QTest::newRow("last line of the key wins, across sections of the name")
            << QByteArray("[s]\nk=1\n[t]\nk=2\n[S]\nK=3\n[s]\n") << "s"
            << "k" << std::optional<QString>("3");
        QTest::newRow("key before the first section is in none") << QByteArray("k=1\n[s]\n") << "s"
                                                                 << "k" << none;
        QTest::newRow("unclosed header leaves the keys where they were")
            << QByteArray("[s]\n[t\nk=1\n") << "s"
            << "k" << std::optional<QString>("1");
        QTest::newRow("unclosed header starts no section") << QByteArray("[s]\n[t\nk=1\n") << "t"
                                                           << "k" << none;
        QTest::newRow("header closed only on the next line")
            << QByteArray("[s]\n[t\n]\nk=1\n") << "s"
            << "k" << std::optional<QString>("1");
        QTest::newRow("byte order mark only before the first line")
            << QByteArray("[s]\n\xEF\xBB\xBFk=1\n") << "s"
            << "k" << none;
        QTest::newRow("comment after blanks") << QByteArray("[s]\n  ;k=1\n\t#k=2\n") << "s"
                                              << "k" << none;
        QTest::newRow("nothing before the equals sign") << QByteArray("[s]\n =1\n") << "s"
                                                        << "" << none;
        QTest::newRow("empty value") << QByteArray("[s]\nk=  \n") << "s"
                                     << "k" << std::optional<QString>("");
        QTest::newRow("one pair of quotes removed") << QByteArray("[s]\nk= \" a \" \n") << "s"
                                                    << "k" << std::optional<QString>(" a ");
        QTest::newRow("key only in another section") << QByteArray("[t]\nk=1\n") << "s"
                                                     << "k" << none;
    }
    void value() {
        QFETCH(QByteArray, text);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(std::optional<QString>, expected);
        QCOMPARE(TIniText(text).Value(section.toUtf8(), key.toUtf8()), expected);
    }

    // One text read for several sections and keys, in any case and order.
    void readsSeveralSectionsOfOneText() {
        const TIniText text(QByteArray("[a]\nk=1\n[B]\nk=2\n[A]\nj=3\nk=4\n"));
        QCOMPARE(text.Value("b", "K"), std::optional<QString>("2"));
        QCOMPARE(text.Value("A", "k"), std::optional<QString>("4"));
        QCOMPARE(text.Value("a", "J"), std::optional<QString>("3"));
        QCOMPARE(text.Value("B", "j"), std::nullopt);
        QCOMPARE(text.Value("b", "K"), std::optional<QString>("2"));
        QCOMPARE(text.Value("c", "k"), std::nullopt);
    }

    // Saving without changes writes the text back byte for byte, whatever it
    // holds, and so does saving a section it does not have.
    void noWritesKeepTheText_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("one character, no line end") << QByteArray("x");
        QTest::newRow("section, no line end") << QByteArray("[s]\nk=v");
        QTest::newRow("mixed line ends") << Bytes("[s]\r\nk=1\rj=2\n\0x\r\n\r");
        QTest::newRow("byte order mark only") << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("blanks and comments") << QByteArray("  \n; c\n\t[ s ]  \n  k  =  v  \n");
        QTest::newRow("binary") << Bytes("\xFF\x00[\x01]=\x80\r\r\n\x00\x00");
    }
    void noWritesKeepTheText() {
        QFETCH(QByteArray, text);
        QCOMPARE(TIniText(text).Patched({}), text);
        // A section the text lacks goes after all of it.
        const QByteArray patched = TIniText(text).Patched(Writes({"new/k=v"}));
        QVERIFY2(patched.startsWith(text), patched.toPercentEncoding().constData());
        QCOMPARE(TIniText(patched).Value("new", "k"), std::optional<QString>("v"));
    }

    void patched_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("writes");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("new keys take the first line end")
            << QByteArray("[s]\rk=1\r\n") << QStringList{"s/j=2"}
            << QByteArray("[s]\rk=1\r\nj=2\r");
        QTest::newRow("a NUL line end is passed over for a real one")
            << Bytes("[s]\0k=1\r\n") << QStringList{"s/j=2"} << Bytes("[s]\0k=1\r\nj=2\r\n");
        QTest::newRow("without any line end, LF")
            << QByteArray("[s]") << QStringList{"s/k=1"} << QByteArray("[s]\nk=1\n");
        QTest::newRow("new keys follow the last key, not the comments after it")
            << QByteArray("[s]\nk=1\n; c\n\n[t]\n") << QStringList{"s/j=2"}
            << QByteArray("[s]\nk=1\nj=2\n; c\n\n[t]\n");
        QTest::newRow("new keys go to the first occurrence of the section")
            << QByteArray("[s]\n[t]\n[S]\nk=1\n") << QStringList{"s/j=2"}
            << QByteArray("[s]\nj=2\n[t]\n[S]\nk=1\n");
        QTest::newRow("a key in a later occurrence is replaced there")
            << QByteArray("[s]\na=1\n[S]\nk=1\n") << QStringList{"s/k=2"}
            << QByteArray("[s]\na=1\n[S]\nk=2\n");
        QTest::newRow("every line of the key is replaced")
            << QByteArray("[s]\nk=1\nK = 2\n[s]\n  k=3") << QStringList{"s/k=4"}
            << QByteArray("[s]\nk=4\nK=4\n[s]\nk=4");
        QTest::newRow("the last write of a key counts")
            << QByteArray("[s]\nk=1\n") << QStringList{"s/k=2", "S/K=3", "s/j=1", "s/J=2"}
            << QByteArray("[s]\nk=3\nj=2\n");
        QTest::newRow("keys before the first section are left alone")
            << QByteArray("k=1\n[t]\n") << QStringList{"s/k=2"}
            << QByteArray("k=1\n[t]\n[s]\nk=2\n");
        QTest::newRow("a key under an unclosed header stays in the section above")
            << QByteArray("[s]\n[t\nk=1\n") << QStringList{"s/k=2", "t/k=3"}
            << QByteArray("[s]\n[t\nk=2\n[t]\nk=3\n");
        QTest::newRow("new sections in the order of the writes")
            << QByteArray("x") << QStringList{"b/k=1", "a/k=2", "b/j=3"}
            << QByteArray("x\n[b]\nk=1\nj=3\n[a]\nk=2\n");
        QTest::newRow("byte order mark and the key's spelling kept")
            << QByteArray("\xEF\xBB\xBF[S]\n\t KEY = 1 \n") << QStringList{"s/key=2"}
            << QByteArray("\xEF\xBB\xBF[S]\nKEY=2\n");
        QTest::newRow("values quoted and cut to one line")
            << QByteArray("[s]\n") << QStringList{"s/a= x", "s/b=\"q\"", "s/c=one\ntwo"}
            << QByteArray("[s]\na=\" x\"\nb=\"\"q\"\"\nc=one\n");
    }
    void patched() {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, writes);
        QFETCH(QByteArray, expected);
        const QList<TIniWrite> list = Writes(writes);
        const QByteArray patched = TIniText(text).Patched(list);
        QCOMPARE(patched, expected);
        // Reading the patched text finds every value as written, the last write
        // of a key counting; patching it again changes nothing.
        for (const TIniWrite& write : list) {
            std::optional<QString> last;
            for (const TIniWrite& other : list) {
                if (SameIniName(other.section, write.section) && SameIniName(other.key, write.key))
                    last = OneIniLine(other.value);
            }
            QCOMPARE(TIniText(patched).Value(write.section, write.key), last);
        }
        QCOMPARE(TIniText(patched).Patched(list), patched);
    }

    void sameName_data() {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("ASCII case") << QByteArray("LastRun") << QByteArray("lASTrUN") << true;
        QTest::newRow("prefix") << QByteArray("Last") << QByteArray("LastRun") << false;
        QTest::newRow("letters next to the ASCII ones")
            << QByteArray("@[`{") << QByteArray("`{@[") << false;
        QTest::newRow("non-ASCII case is not folded")
            << QByteArray("\xC3\xA4") << QByteArray("\xC3\x84") << false;
    }
    void sameName() {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, same);
        QCOMPARE(SameIniName(a, b), same);
        QCOMPARE(SameIniName(b, a), same);
    }
};

QTEST_GUILESS_MAIN(TestIniText)
#include "tst_initext.moc"
