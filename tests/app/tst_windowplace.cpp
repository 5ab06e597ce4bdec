// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/windowplace.h"

#include <QtTest>

// Fitting the window with its frame into the screen's available area, and
// the least size it may take there.
class TestWindowPlace : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs a slot once for each row added by the slot of the same name with _data at its
    // end, so the two names must change together.
    void fitInside_data();
    void fitInside();
    void leastClientSize_data();
    void leastClientSize();
};

void TestWindowPlace::fitInside_data() {
    QTest::addColumn<QRect>("client");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("fitted");

    const QRect screen(0, 0, 1600, 1000);
    const QMargins none;
    // QMargins takes left, top, right, bottom: this frame adds 2 to the client's width and 21 to
    // its height.
    const QMargins titleBar(1, 20, 1, 1);
    QTest::newRow("fits: unchanged")
        << QRect(300, 300, 800, 600) << titleBar << screen << QRect(300, 300, 800, 600);
    // The client at the top edge: its title bar would be above the screen.
    QTest::newRow("title bar above the top")
        << QRect(0, 0, 800, 600) << titleBar << screen << QRect(1, 20, 800, 600);
    // With its frame the window starts at y -60, so it moves down by 60 and the client lands at
    // 20. Its x stays, as the frame's left edge at 9 is on the screen.
    QTest::newRow("crept above the top")
        << QRect(10, -40, 800, 600) << titleBar << screen << QRect(10, 20, 800, 600);
    QTest::newRow("without a frame the top edge is fine")
        << QRect(0, 0, 800, 600) << none << screen << QRect(0, 0, 800, 600);
    // 1200 x 899 at 597,241 on a 1066 x 666 screen (1600 x 1000 at scale 1.5).
    QTest::newRow("larger than the screen") << QRect(597, 241, 1200, 899) << titleBar
                                            << QRect(0, 0, 1066, 666) << QRect(1, 20, 1064, 645);
    // The framed size is 402 x 321, so the frame's corner goes to 1198,679 and the client to
    // 1199,699. A window that fits is moved, not shrunk.
    QTest::newRow("off the right and bottom")
        << QRect(1500, 900, 400, 300) << titleBar << screen << QRect(1199, 699, 400, 300);
    // The area starts at 32, not 0, so the client's top is 32 + 20 = 52.
    QTest::newRow("a panel at the top") << QRect(100, 10, 400, 300) << titleBar
                                        << QRect(0, 32, 1600, 968) << QRect(100, 52, 400, 300);
    QTest::newRow("a second screen to the right")
        << QRect(1500, 100, 400, 300) << none << QRect(1600, 0, 1920, 1080)
        << QRect(1600, 100, 400, 300);
    QTest::newRow("no area known: unchanged")
        << QRect(-50, -50, 400, 300) << titleBar << QRect() << QRect(-50, -50, 400, 300);
}

void TestWindowPlace::fitInside() {
    QFETCH(QRect, client);
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(QRect, fitted);
    const QRect result = FitInside(client, frame, available);
    QCOMPARE(result, fitted);
    // An empty area contains nothing, so the row without one skips this check. For the others it
    // also catches a wrong rectangle in the table.
    if (!available.isEmpty())
        QVERIFY(available.contains(result.marginsAdded(frame)));
}

// Width and height are decided separately: the larger of designed and needed where that fits the
// area less the frame, otherwise needed alone. On 960 x 540 the client has 958 x 519, so the width
// stays 597 while the height drops from 577 to 400, not to 519.
void TestWindowPlace::leastClientSize_data() {
    QTest::addColumn<QSize>("designed");
    QTest::addColumn<QSize>("needed");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QSize>("least");

    const QSize designed(597, 577);
    const QSize small(500, 400);
    const QMargins titleBar(1, 20, 1, 1);
    QTest::newRow("room for the design")
        << designed << small << titleBar << QRect(0, 0, 1600, 900) << designed;
    QTest::newRow("contents need more than the design")
        << designed << QSize(700, 600) << titleBar << QRect(0, 0, 1600, 900) << QSize(700, 600);
    // 1600 x 900 at 160 dpi: 960 x 540.
    QTest::newRow("a screen too short for the design")
        << designed << small << titleBar << QRect(0, 0, 960, 540) << QSize(597, 400);
    QTest::newRow("a screen too narrow for the design")
        << designed << small << titleBar << QRect(0, 0, 598, 900) << QSize(500, 577);
    // 599 - 2 = 597 and 598 - 21 = 577: an exact fit still counts as room.
    QTest::newRow("exactly room for the design with its frame")
        << designed << small << titleBar << QRect(0, 0, 599, 598) << designed;
    // 590 - 21 = 569 is less than 577, though 590 alone would do, as the next row shows.
    QTest::newRow("the title bar leaves no room")
        << designed << small << titleBar << QRect(0, 0, 960, 590) << QSize(597, 400);
    QTest::newRow("without a frame the same screen has room")
        << designed << small << QMargins() << QRect(0, 0, 960, 590) << designed;
    QTest::newRow("a panel takes the room")
        << designed << small << titleBar << QRect(0, 32, 1024, 568) << QSize(597, 400);
    // What the controls need stays, even where the screen is smaller.
    QTest::newRow("contents larger than the screen")
        << designed << QSize(700, 600) << titleBar << QRect(0, 0, 640, 480) << QSize(700, 600);
    QTest::newRow("no area known: the design")
        << designed << small << titleBar << QRect() << designed;
}

void TestWindowPlace::leastClientSize() {
    QFETCH(QSize, designed);
    QFETCH(QSize, needed);
    QFETCH(QMargins, frame);
    QFETCH(QRect, available);
    QFETCH(QSize, least);
    const QSize result = LeastClientSize(designed, needed, frame, available);
    QCOMPARE(result, least);
    // The needed size is a floor in both directions, whatever the screen.
    QVERIFY(result.width() >= needed.width() && result.height() >= needed.height());
}

QTEST_MAIN(TestWindowPlace)
#include "tst_windowplace.moc"
