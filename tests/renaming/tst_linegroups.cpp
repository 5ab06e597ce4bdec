// SPDX-License-Identifier: GPL-3.0-or-later
#include "renaming/linegroups.h"

#include <QRandomGenerator>
#include <QtTest>
#include <map>
#include <set>

// The live check's groups of lines by new name, against a plain model: after
// every step of a random run of additions and removals, each key's walk gives
// exactly its lines in order, and a key without lines gives none.
class TestLineGroups : public QObject {
    Q_OBJECT
private slots:
    void matchesModel_data();
    void matchesModel();
    void clearForgetsEverything();
};

namespace {

using TModel = std::map<QString, std::set<qsizetype>>;

QList<qsizetype> Walk(const TLineGroups& groups, const QString& key) {
    QList<qsizetype> lines;
    for (qsizetype at = groups.First(key); at >= 0; at = groups.Next(at))
        lines.append(at);
    return lines;
}

QList<qsizetype> Expected(const TModel& model, const QString& key) {
    const auto found = model.find(key);
    return found == model.end() ? QList<qsizetype>()
                                : QList<qsizetype>(found->second.begin(), found->second.end());
}

} // namespace

void TestLineGroups::matchesModel_data() {
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("reserved");
    // Many keys for few slots: long probe runs, so removals must close their holes.
    QTest::newRow("one line per key, grown from empty") << 400 << 400 << 4000 << 0;
    QTest::newRow("crowded groups") << 200 << 5 << 4000 << 0;
    QTest::newRow("one group") << 64 << 1 << 2000 << 0;
    QTest::newRow("reserved up front") << 300 << 150 << 3000 << 150;
}

void TestLineGroups::matchesModel() {
    QFETCH(int, lines);
    QFETCH(int, keys);
    QFETCH(int, steps);
    QFETCH(int, reserved);
    QRandomGenerator random(quint32(lines * 31 + keys));
    TLineGroups groups;
    if (reserved > 0)
        groups.Reserve(lines, reserved);
    TModel model;
    std::map<qsizetype, QString> keyOfLine;
    const auto key = [](int k) { return QStringLiteral("name %1.jpg").arg(k); };
    for (int step = 0; step < steps; ++step) {
        const qsizetype line = random.bounded(lines);
        if (random.bounded(3) != 0) {
            // Adding a line that is in a group moves it to the new key's.
            const QString k = key(random.bounded(keys));
            if (const auto old = keyOfLine.find(line); old != keyOfLine.end()) {
                model[old->second].erase(line);
                if (model[old->second].empty())
                    model.erase(old->second);
            }
            groups.Add(line, k);
            model[k].insert(line);
            keyOfLine[line] = k;
        } else {
            groups.Remove(line);
            if (const auto old = keyOfLine.find(line); old != keyOfLine.end()) {
                model[old->second].erase(line);
                if (model[old->second].empty())
                    model.erase(old->second);
                keyOfLine.erase(old);
            }
        }
        for (int k = 0; k < keys; ++k)
            QCOMPARE(Walk(groups, key(k)), Expected(model, key(k)));
    }
    QCOMPARE(groups.First(QStringLiteral("never added")), qsizetype(-1));
}

void TestLineGroups::clearForgetsEverything() {
    TLineGroups groups;
    groups.Reserve(10, 4);
    for (qsizetype line = 9; line >= 0; --line)
        groups.Add(line, QStringLiteral("same"));
    QCOMPARE(Walk(groups, QStringLiteral("same")),
             (QList<qsizetype>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    groups.Clear();
    QCOMPARE(groups.First(QStringLiteral("same")), qsizetype(-1));
    groups.Remove(3); // a line no longer known: nothing happens
    groups.Add(3, QStringLiteral("other"));
    QCOMPARE(Walk(groups, QStringLiteral("other")), (QList<qsizetype>{3}));
    QCOMPARE(Walk(groups, QStringLiteral("same")), QList<qsizetype>());
}

QTEST_GUILESS_MAIN(TestLineGroups)
#include "tst_linegroups.moc"
