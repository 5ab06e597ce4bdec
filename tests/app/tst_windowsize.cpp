// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/inilocation.h"
#include "support/windowfixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <vector>

// The window on a laptop's 1600 x 900 screen at 160 dpi (see main): a scale
// factor of 1.67, so 960 x 540 logical pixels. Its least size, its first
// place and a stored place larger than the screen all leave the whole window
// on the screen, each control whole.
class TestWindowSize : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fitsTheScreen_data();
    void fitsTheScreen();
    void storedPlaceLargerThanTheScreenIsFitted();
};

namespace {

// A 900-pixel screen less a title bar and a panel.
constexpr int kMostHeightInPixels = 820;

// The controls whose caption or text must show whole.
bool IsControl(const QWidget& widget) {
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLabel*>(&widget) ||
           qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QComboBox*>(&widget) ||
           qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const TNameList*>(&widget);
}

QRect InWindow(const QWidget& widget) {
    return QRect(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
}

bool Within(const QWidget& inner, const QWidget& outer) {
    for (const QWidget* up = inner.parentWidget(); up; up = up->parentWidget())
        if (up == &outer)
            return true;
    return false;
}

// What the user could not see or reach in the window as it is now: a control
// smaller than its caption or its least size, reaching outside a panel that
// holds it or the window, or covering another control.
QStringList Unreachable(QWidget& window) {
    QStringList problems;
    std::vector<QWidget*> shown;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->window() != &window || !widget->isVisible() || widget->objectName().isEmpty() ||
            widget->objectName().startsWith("qt_"))
            continue;
        const QString name = widget->objectName();
        if (IsControl(*widget)) {
            shown.push_back(widget);
            const bool captioned =
                qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLabel*>(widget);
            const QSize needed = captioned ? widget->sizeHint() : widget->minimumSizeHint();
            if (widget->width() < needed.width() || widget->height() < needed.height())
                problems.append(QString("%1 is %2x%3, needs %4x%5")
                                    .arg(name)
                                    .arg(widget->width())
                                    .arg(widget->height())
                                    .arg(needed.width())
                                    .arg(needed.height()));
        }
        const QRect area = InWindow(*widget);
        if (!window.rect().contains(area)) {
            problems.append(name + " reaches outside the window");
            continue;
        }
        for (QWidget* up = widget->parentWidget(); up && up != &window; up = up->parentWidget()) {
            if (!InWindow(*up).contains(area)) {
                problems.append(name + " reaches outside " + up->objectName());
                break;
            }
        }
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            QWidget* a = shown[i];
            QWidget* b = shown[j];
            if (!Within(*a, *b) && !Within(*b, *a) && InWindow(*a).intersects(InWindow(*b)))
                problems.append(a->objectName() + " covers " + b->objectName());
        }
    return problems;
}

QMargins FrameOf(const QWidget& window) {
    const QRect client = window.geometry();
    const QRect frame = window.frameGeometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                    frame.right() - client.right(), frame.bottom() - client.bottom());
}

} // namespace

void TestWindowSize::initTestCase() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    QVERIFY(screen);
    // The scale factor the 160 dpi screen gives; at 1 this test proves nothing.
    QVERIFY2(std::abs(screen->devicePixelRatio() - 160.0 / 96) < 0.01,
             qPrintable(QString::number(screen->devicePixelRatio())));
    QCOMPARE(screen->geometry().size(), QSize(960, 540));
}

void TestWindowSize::fitsTheScreen_data() {
    QTest::addColumn<qreal>("pointSize"); // 0: the desktop's font
    QTest::newRow("desktop font") << qreal(0);
    QTest::newRow("a larger font") << qreal(11);
}

// At its least size the window, with its frame, fits the screen and shows
// every control of every page whole, in both views of the lists; it first
// shows (no settings yet) on the screen as well.
void TestWindowSize::fitsTheScreen() {
    QFETCH(qreal, pointSize);
    const QFont previous = QApplication::font();
    if (pointSize > 0) {
        QFont larger = previous;
        larger.setPointSizeF(pointSize);
        QApplication::setFont(larger);
    }
    {
        TWindowFixture window;
        auto& ui = window.ui();
        TfrmNamorex& form = *window.form;
        QVERIFY(window.showActive());
        const qreal scale = form.devicePixelRatio();
        const QRect room = form.screen()->availableGeometry();
        const QMargins frame = FrameOf(form);

        // In the screen's own pixels, both the least size and its hint.
        const int least = form.minimumHeight();
        QVERIFY2(std::ceil(least * scale) <= kMostHeightInPixels,
                 qPrintable(QString("least height %1 (%2 pixels)").arg(least).arg(least * scale)));
        const int hinted = form.minimumSizeHint().height();
        QVERIFY2(
            std::ceil(hinted * scale) <= kMostHeightInPixels,
            qPrintable(QString("hinted height %1 (%2 pixels)").arg(hinted).arg(hinted * scale)));
        QVERIFY(form.minimumWidth() + frame.left() + frame.right() <= room.width());
        // The first place: the window with its title bar on the screen.
        QVERIFY2(room.contains(form.frameGeometry()),
                 qPrintable(QString("frame %1,%2 %3x%4")
                                .arg(form.frameGeometry().x())
                                .arg(form.frameGeometry().y())
                                .arg(form.frameGeometry().width())
                                .arg(form.frameGeometry().height())));

        form.resize(form.minimumSize());
        QTRY_COMPARE(form.size(), form.minimumSize());
        const QStringList problems = ProblemsOnEveryPage(ui, [&form](QTabWidget& pages, int page) {
            QStringList found = Unreachable(form);
            // Each control of the page shows with it.
            for (QWidget* control : pages.widget(page)->findChildren<QWidget*>())
                if (IsControl(*control) && !control->objectName().startsWith("qt_") &&
                    !control->isVisible())
                    found.append(control->objectName() + " is hidden");
            return found;
        });
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    }
    QApplication::setFont(previous);
}

// A place stored on a larger screen (or at a smaller scale factor) is fitted
// inside this one: the window as large as the screen's available area.
void TestWindowSize::storedPlaceLargerThanTheScreenIsFitted() {
    TWindowFixture window;
    QFile settings(SettingsFileName);
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[LastRun]\nWindowX=10\nWindowY=10\nWindowWidth=1500\nWindowHeight=1000\n");
    settings.close();
    TfrmNamorex& form = *window.form;
    QVERIFY(window.showActive());
    const QRect room = form.screen()->availableGeometry();
    QVERIFY2(room.contains(form.frameGeometry()), qPrintable(QString("frame %1x%2 on %3x%4")
                                                                 .arg(form.frameGeometry().width())
                                                                 .arg(form.frameGeometry().height())
                                                                 .arg(room.width())
                                                                 .arg(room.height())));
    QCOMPARE(form.size(), room.size().shrunkBy(FrameOf(form)));
    const QStringList problems = Unreachable(form);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
}

// The screen is the offscreen platform's, given the laptop's size and dpi.
int main(int argc, char** argv) {
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QString config = folder.filePath("screen.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(R"({"screens": [{"name": "laptop", "x": 0, "y": 0, "width": 1600,)"
                   R"( "height": 900, "logicalDpi": 160}]})") < 0)
        return 1;
    file.close();
    QByteArray platform = "offscreen:configfile=" + QFile::encodeName(config);
    char platformOption[] = "-platform";
    std::vector<char*> arguments(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, {platformOption, platform.data()});
    int count = int(arguments.size());
    arguments.push_back(nullptr);
    QApplication app(count, arguments.data());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestWindowSize test;
    return QTest::qExec(&test, count, arguments.data());
}

#include "tst_windowsize.moc"
