// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/desktoplook.h"
#include "support/windowfixture.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QLabel>
#include <QTabBar>
#include <QtTest>

// The window dressed by the desktop: palette colours that stay readable on a
// dark theme, the desktop's fonts, and a layout that grows with them.
class TestDesktopLook : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs these slots in declaration order and takes a test's rows from the slot with the
    // same name plus "_data". Renaming one of a pair without the other leaves the test without its
    // rows.
    void contrastRatio_data();
    void contrastRatio();
    void readableOn_data();
    void readableOn();
    void listsReadable_data();
    void listsReadable();
    void accentTextReadable_data();
    void accentTextReadable();
    void paletteChangeFollowed();
    void desktopFonts();
    void largeFontFitsAtMinimumSize();
    void designedSizeIsTheMinimum();

private:
    // Serves as input and as expected value: paletteChangeFollowed() installs this palette and
    // then builds it again to compare against.
    static QPalette DarkPalette();
};

// Adwaita-dark's colours, as the gtk3 platform theme hands them over.
QPalette TestDesktopLook::DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xec));
    // Base differs from Window, so a comparison can tell a box that took the window's grey from
    // one with the ordinary text background. With equal values the checks on memOrig would prove
    // nothing on the dark theme.
    dark.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::AlternateBase, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xec));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xec));
    // Qt's default link blue: near-unreadable on the dark grey.
    dark.setColor(QPalette::Link, QColor(0x00, 0x00, 0xff));
    return dark;
}

void TestDesktopLook::contrastRatio_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    // The ratio is (lighter luminance + 0.05) / (darker luminance + 0.05), so black and white give
    // 1.05 / 0.05 = 21. The swapped row below holds that the order of the arguments does not
    // matter.
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("same colour") << QColor(0x80, 0x40, 0x20) << QColor(0x80, 0x40, 0x20) << 1.0;
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    // Just under the 4.5 that the other tests ask for, so this grey marks the edge of what counts
    // as readable on white.
    QTest::newRow("grey 777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
}

void TestDesktopLook::contrastRatio() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    // The expected ratios are rounded to two decimals (blue on white is 1.05 / 0.1222, about
    // 8.592), so a small difference is allowed.
    QVERIFY2(std::abs(ContrastRatio(a, b) - ratio) < 0.01,
             qPrintable(QString::number(ContrastRatio(a, b))));
}

void TestDesktopLook::readableOn_data() {
    QTest::addColumn<QColor>("wanted");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<bool>("kept"); // already readable: unchanged
    QTest::newRow("blue on white") << QColor(Qt::blue) << QColor(Qt::white) << true;
    // Blue on this grey gives about 1.4 and has to become lighter. The light blue on white in the
    // next row gives about 1.7 and has to become darker, so both directions are covered.
    QTest::newRow("blue on dark grey") << QColor(Qt::blue) << QColor(0x35, 0x35, 0x35) << false;
    QTest::newRow("light blue on white") << QColor(0x99, 0xcc, 0xff) << QColor(Qt::white) << false;
    QTest::newRow("yellow on black") << QColor(Qt::yellow) << QColor(Qt::black) << true;
    // White on this background reaches 4.48 and black about 4.69, so the text has to go darker,
    // although the wanted grey is slightly lighter than its background. Pushing it further the way
    // it already leans would not reach 4.5.
    QTest::newRow("grey on mid grey")
        << QColor(0x80, 0x80, 0x80) << QColor(0x77, 0x77, 0x77) << false;
}

void TestDesktopLook::readableOn() {
    QFETCH(QColor, wanted);
    QFETCH(QColor, background);
    QFETCH(bool, kept);
    const QColor readable = ReadableOn(wanted, background);
    QVERIFY2(ContrastRatio(readable, background) >= 4.5, qPrintable(readable.name()));
    // Works both ways: a readable colour must come back unchanged, an unreadable one must really
    // change. QColor's equality also compares the colour model, hence toRgb().
    QCOMPARE(readable == wanted.toRgb(), kept);
}

void TestDesktopLook::listsReadable_data() {
    QTest::addColumn<bool>("dark");
    // The light row installs no palette: it runs with the one the application already has.
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
}

// Each list's text against the background it is drawn on, also as painted.
void TestDesktopLook::listsReadable() {
    QFETCH(bool, dark);
    // The palette belongs to the application and outlives the window, so it is kept here and put
    // back for the tests that follow.
    const QPalette previous = QApplication::palette();
    if (dark)
        QApplication::setPalette(DarkPalette());
    {
        // Built after the palette is set, so the window is dressed in it from the start. The inner
        // block ends the window's life before the old palette returns.
        TWindowFixture window;
        auto& ui = window.ui();
        window.form->show();
        for (TNameList* list : {ui.memEdit, ui.memOrig, ui.memLoaded}) {
            // A short line at the top left keeps glyphs away from the bottom right corner, where a
            // background pixel is sampled below.
            list->setPlainText("MMMM\n");
            const QPalette palette = list->palette();
            const QColor text = palette.color(QPalette::Text);
            const QColor base = palette.color(QPalette::Base);
            QVERIFY2(ContrastRatio(text, base) >= 4.5,
                     qPrintable(list->objectName() + ": " + text.name() + " on " + base.name()));
            // No style sheet paints another background behind the text.
            const QImage painted = list->viewport()->grab().toImage();
            const QColor corner = painted.pixelColor(painted.width() - 2, painted.height() - 2);
            QCOMPARE(corner.name(), base.name());
        }
        // The read-only boxes take their grey from the palette's window colour.
        const QColor window_ = window.form->palette().color(QPalette::Window);
        QCOMPARE(ui.memOrig->palette().color(QPalette::Base), window_);
        QCOMPARE(ui.edOrigDirectory->palette().color(QPalette::Base), window_);
        // This box has the window colour as its background, so its text is measured against that
        // colour and not against the application's Base.
        QVERIFY(ContrastRatio(ui.edOrigDirectory->palette().color(QPalette::Text), window_) >= 4.5);
        // The lists that are not read-only keep the palette's own pair.
        QCOMPARE(ui.memEdit->palette().color(QPalette::Text),
                 QApplication::palette().color(QPalette::Text));
        QCOMPARE(ui.memEdit->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::Base));
    }
    QApplication::setPalette(previous);
}

void TestDesktopLook::accentTextReadable_data() {
    // Shares the light and dark rows, so the column name "dark" has to suit both tests that fetch
    // it.
    listsReadable_data();
}

void TestDesktopLook::accentTextReadable() {
    QFETCH(bool, dark);
    const QPalette previous = QApplication::palette();
    if (dark)
        QApplication::setPalette(DarkPalette());
    {
        TWindowFixture window;
        auto& ui = window.ui();
        const QPalette base = window.form->palette();
        // A failing QVERIFY2 returns from the function it stands in, here the lambda. The failure
        // is recorded and the remaining checks still run, so one run can report several unreadable
        // texts.
        const auto check = [](const QColor& text, const QColor& background, const char* what) {
            QVERIFY2(ContrastRatio(text, background) >= 4.5,
                     qPrintable(QString("%1: %2 on %3").arg(what, text.name(), background.name())));
        };
        // Labels draw on the window behind them, so they are measured against the form's Window
        // colour; the example field is measured against its own Base.
        check(ui.laVersionInfo->palette().color(QPalette::WindowText), base.color(QPalette::Window),
              "version label");
        check(ui.laNumberingExample->palette().color(QPalette::WindowText),
              base.color(QPalette::Window), "example label");
        check(ui.edNumberingExample->palette().color(QPalette::Text),
              ui.edNumberingExample->palette().color(QPalette::Base), "example text");
        // Still the accent: it differs from the plain text colour.
        QVERIFY(ui.edNumberingExample->palette().color(QPalette::Text) !=
                base.color(QPalette::Text));
        // The version is written out here, so this line has to change along with the label.
        QCOMPARE(ui.laVersionInfo->text(), QString("Namorex v1.4"));
    }
    QApplication::setPalette(previous);
}

// A theme switched while the program runs reaches the window's own colours.
void TestDesktopLook::paletteChangeFollowed() {
    const QPalette previous = QApplication::palette();
    TWindowFixture window;
    auto& ui = window.ui();
    window.form->show();
    // The window already exists, so this exercises the reaction to a palette change and not the
    // colours given at construction.
    QApplication::setPalette(DarkPalette());
    // Widgets learn of the new palette through events, so the comparison is retried while the
    // event loop runs.
    QTRY_COMPARE(ui.memOrig->palette().color(QPalette::Base),
                 DarkPalette().color(QPalette::Window));
    QVERIFY(ContrastRatio(ui.laVersionInfo->palette().color(QPalette::WindowText),
                          DarkPalette().color(QPalette::Window)) >= 4.5);
    QApplication::setPalette(previous);
    // The way back counts too: colours derived from the palette must be worked out afresh, not
    // carried over from the dark theme.
    QTRY_COMPARE(ui.memOrig->palette().color(QPalette::Base), previous.color(QPalette::Window));
}

void TestDesktopLook::desktopFonts() {
    TWindowFixture window;
    auto& ui = window.ui();
    // The expected values come from the running desktop, so the test holds whatever font family
    // and size are set there.
    const QFont general = QApplication::font();
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QCOMPARE(window.form->font().family(), general.family());
    QCOMPARE(window.form->font().pointSizeF(), general.pointSizeF());
    QCOMPARE(ui.btnAction->font().pointSizeF(), general.pointSizeF());
    QCOMPARE(ui.cbSort->font().family(), general.family());
    for (TNameList* list : {ui.memEdit, ui.memOrig, ui.memLoaded}) {
        QCOMPARE(list->font().family(), fixed.family());
        QCOMPARE(list->font().pointSizeF(), fixed.pointSizeF());
    }
    QVERIFY(ui.laVersionInfo->font().bold());
    QCOMPARE(ui.laVersionInfo->font().pointSizeF(), general.pointSizeF());
    QVERIFY(ui.laTagLine->font().pointSizeF() < general.pointSizeF());
}

// Every control that shows, on every page and in both views, lies inside the
// window and inside each panel that holds it, at least as large as its caption
// needs.
static QStringList CutControls(QWidget& window) {
    QStringList cut;
    const QRect inWindow = window.rect();
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Leaves out widgets of other top-level windows, those on pages not showing, and Qt's
        // inner parts, which have no name or one starting with "qt_", like the line edit inside a
        // spin box. A control without an object name is therefore not checked.
        if (widget->window() != &window || !widget->isVisible() || widget->objectName().isEmpty() ||
            widget->objectName().startsWith("qt_"))
            continue;
        const bool captioned =
            qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLabel*>(widget);
        if (captioned || qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
            qobject_cast<QAbstractSpinBox*>(widget)) {
            // A caption cannot scroll, so buttons and labels need their full sizeHint(); fields
            // can scroll their contents and get by with minimumSizeHint(). A label of 60x20 with a
            // hint of 72x20 is reported as "is 60x20, needs 72x20".
            const QSize needed = captioned ? widget->sizeHint() : widget->minimumSizeHint();
            if (widget->width() < needed.width() || widget->height() < needed.height())
                cut.append(QString("%1 is %2x%3, needs %4x%5")
                               .arg(widget->objectName())
                               .arg(widget->width())
                               .arg(widget->height())
                               .arg(needed.width())
                               .arg(needed.height()));
        }
        // Positions are relative to the parent widget, so rectangles are mapped to the window's
        // coordinates before they are compared.
        QRect area(widget->mapTo(&window, QPoint(0, 0)), widget->size());
        if (!inWindow.contains(area)) {
            cut.append(widget->objectName() + " reaches outside the window");
            continue;
        }
        // Climbs from the nearest panel outwards and stops before the window, which was checked
        // above. A control can fit the window and still be clipped, because a child is drawn
        // inside its parent. The break leaves the innermost panel that cuts it as the one named.
        for (QWidget* up = widget->parentWidget(); up && up != &window; up = up->parentWidget()) {
            const QRect holder(up->mapTo(&window, QPoint(0, 0)), up->size());
            if (!holder.contains(area)) {
                cut.append(widget->objectName() + " reaches outside " + up->objectName());
                break;
            }
        }
    }
    return cut;
}

void TestDesktopLook::largeFontFitsAtMinimumSize() {
    const QFont previous = QApplication::font();
    QFont large = previous;
    large.setPointSize(14);
    QApplication::setFont(large);
    {
        TWindowFixture window;
        auto& ui = window.ui();
        QVERIFY(window.showActive());
        QCOMPARE(window.form->font().pointSize(), 14);
        // The smallest allowed size is the tightest case for the captions. The window system may
        // grant it later, hence the retry on the next line.
        window.form->resize(window.form->minimumSize());
        QTRY_COMPARE(window.form->size(), window.form->minimumSize());
        // Larger than designed: the design would cut the captions.
        QVERIFY(window.form->minimumWidth() > 597);

        // The callback ignores its arguments, since CutControls() looks at whatever is visible
        // when it is called.
        QStringList cut = ProblemsOnEveryPage(
            ui, [&window](QTabWidget&, int) { return CutControls(*window.form); });
        // The hidden actions leave the show button whole.
        ui.btnHideActions->click();
        // Layouts react to hidden widgets through posted requests. Delivering them here makes the
        // geometry current; otherwise the old positions could be measured.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        cut += CutControls(*window.form);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join("\n")));
        // The hide button does not cover the action buttons.
        ui.btnHideActions->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // geometry() is relative to the parent, so btnUndo is mapped to paActions to bring both
        // rectangles into one coordinate system. This relies on paActions being the parent of
        // paHideActions.
        QVERIFY(!ui.paHideActions->geometry().intersects(
            QRect(ui.btnUndo->mapTo(ui.paActions, QPoint(0, 0)), ui.btnUndo->size())));
    }
    QApplication::setFont(previous);
}

// Where the contents fit (a small font), the designed size is exactly the
// window's minimum; at the desktop's own font it is at least that.
void TestDesktopLook::designedSizeIsTheMinimum() {
    {
        TWindowFixture window;
        QVERIFY(window.showActive());
        // The 556 leaves out the menu bar, whose height depends on font and style and is therefore
        // measured. With a menu of 22 pixels the least height is 578.
        const int menu = window.ui().menuMain->sizeHint().height();
        QVERIFY(window.form->minimumWidth() >= 597);
        QVERIFY(window.form->minimumHeight() >= 556 + menu);
        QVERIFY2(CutControls(*window.form).isEmpty(),
                 qPrintable(CutControls(*window.form).join("\n")));
    }
    const QFont previous = QApplication::font();
    QFont design = previous;
    design.setPointSize(6);
    QApplication::setFont(design);
    {
        TWindowFixture window;
        QVERIFY(window.showActive());
        // Measured again, because the smaller font can change the menu's height too.
        const int menu = window.ui().menuMain->sizeHint().height();
        QCOMPARE(window.form->minimumSize(), QSize(597, 556 + menu));
        QCOMPARE(window.ui().paActions->height(), 132);
        QCOMPARE(window.ui().plSelection->height(), 97);
        QVERIFY2(CutControls(*window.form).isEmpty(),
                 qPrintable(CutControls(*window.form).join("\n")));
    }
    QApplication::setFont(previous);
}

QTEST_MAIN(TestDesktopLook)
#include "tst_desktoplook.moc"
