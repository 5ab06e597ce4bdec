// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/desktoplook.h"

#include "app/window/windowplace.h"
#include "ui_tfrmnamorex.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <cmath>

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

// One palette role set on the widget; every other role still follows its parent.
void SetRole(QWidget& widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette own = widget.testAttribute(Qt::WA_SetPalette) ? widget.palette() : QPalette();
    own.setColor(role, colour);
    widget.setPalette(own);
}

// The designed limits of a widget, kept the first time it is fitted, so the
// sizes start again from the design when the fonts change.
constexpr const char* kDesignedMin = "namorexDesignedMinimum";
constexpr const char* kDesignedMax = "namorexDesignedMaximum";

QSize Designed(QWidget& widget, const char* name, QSize current) {
    const QVariant stored = widget.property(name);
    if (stored.isValid())
        return stored.toSize();
    widget.setProperty(name, current);
    return current;
}

// A layout forgets what it measured, down to its nested layouts (invalidating
// the outer one alone leaves the inner ones' figures in place).
void Forget(QLayoutItem& item) {
    item.invalidate();
    if (QLayout* layout = item.layout())
        for (int i = 0; QLayoutItem* child = layout->itemAt(i); ++i)
            Forget(*child);
}

void ForgetAll(QWidget& widget) {
    if (widget.layout())
        Forget(*widget.layout());
    for (QWidget* child : widget.findChildren<QWidget*>())
        if (child->layout())
            Forget(*child->layout());
}

// Children first: a panel's need is known once its controls have grown.
void Fit(QWidget& widget) {
    for (QObject* child : widget.children())
        if (auto* control = qobject_cast<QWidget*>(child); control && !control->isWindow())
            Fit(*control);
    const QSize designedMin = Designed(widget, kDesignedMin, widget.minimumSize());
    const QSize designedMax = Designed(widget, kDesignedMax, widget.maximumSize());
    constexpr int kFree = QWIDGETSIZE_MAX;
    if (designedMin.isNull() && designedMax == QSize(kFree, kFree))
        return; // nothing in the design holds it back
    // What its contents ask for: a panel its layout's least size, a control
    // its size hint (the caption whole).
    QSize needed;
    if (QLayout* layout = widget.layout()) {
        Forget(*layout);
        needed = layout->totalMinimumSize();
    } else {
        needed = widget.sizeHint().expandedTo(widget.minimumSizeHint());
    }
    // A fixed dimension stays fixed at the larger of design and need; a bound
    // moves out to the need; a designed least size moves up to it.
    const auto fit = [](int least, int most, int need, int& minimum, int& maximum) {
        minimum = least;
        maximum = most;
        if (most < kFree) {
            maximum = std::max(most, need);
            if (least == most)
                minimum = maximum;
        } else if (least > 0) {
            minimum = std::max(least, need);
        }
    };
    int minWidth, maxWidth, minHeight, maxHeight;
    fit(designedMin.width(), designedMax.width(), needed.width(), minWidth, maxWidth);
    fit(designedMin.height(), designedMax.height(), needed.height(), minHeight, maxHeight);
    const QSize minimum(minWidth, minHeight);
    const QSize maximum(maxWidth, maxHeight);
    widget.setMinimumSize(minimum);
    widget.setMaximumSize(maximum);
}

} // namespace

QSize DesignedWindowSize(const QMenuBar& menu) {
    constexpr int width = 597;
    // The menu bar takes the height it needs at that width.
    const int bar =
        menu.hasHeightForWidth() ? menu.heightForWidth(width) : menu.sizeHint().height();
    return QSize(width, 556 + std::max(0, bar));
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background, double ratio) {
    // Towards white on a dark background, towards black on a light one.
    const QColor target = Luminance(background) < 0.18 ? QColor(Qt::white) : QColor(Qt::black);
    QColor colour = wanted.toRgb();
    for (int step = 1; step <= 20 && ContrastRatio(colour, background) < ratio; ++step) {
        const double t = step / 20.0;
        colour = QColor::fromRgbF(float(wanted.redF() + (target.redF() - wanted.redF()) * t),
                                  float(wanted.greenF() + (target.greenF() - wanted.greenF()) * t),
                                  float(wanted.blueF() + (target.blueF() - wanted.blueF()) * t));
    }
    return colour;
}

TDesktopLook::TDesktopLook(Ui::TfrmNamorex& ui, QWidget& window, QSize designedSize)
    : QObject(&window), ui(ui), FWindow(window), FDesignedSize(designedSize) {
    window.installEventFilter(this);
}

void TDesktopLook::Apply() {
    FPending = false;
    ApplyFonts();
    ApplyColours();
    GrowToFit();
}

void TDesktopLook::ApplyColours() {
    const QPalette window = FWindow.palette();
    // Lists and boxes take Text on Base from the palette; the read-only ones
    // show their grey as the window colour, with the text meant for it.
    for (QWidget* readOnly :
         {static_cast<QWidget*>(ui.memOrig), static_cast<QWidget*>(ui.edOrigDirectory)}) {
        SetRole(*readOnly, QPalette::Base, window.color(QPalette::Window));
        SetRole(*readOnly, QPalette::Text, window.color(QPalette::WindowText));
    }
    const QColor link = window.color(QPalette::Link);
    const QColor onWindow = ReadableOn(link, window.color(QPalette::Window));
    SetRole(*ui.laVersionInfo, QPalette::WindowText, onWindow);
    SetRole(*ui.laNumberingExample, QPalette::WindowText, onWindow);
    SetRole(*ui.edNumberingExample, QPalette::Text, ReadableOn(link, window.color(QPalette::Base)));
}

void TDesktopLook::ApplyFonts() {
    // The window keeps the application font, which is the desktop's general
    // font; only what differs from it is set.
    const QFont general = QApplication::font(&FWindow);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    for (QWidget* list : {static_cast<QWidget*>(ui.memEdit), static_cast<QWidget*>(ui.memOrig),
                          static_cast<QWidget*>(ui.memLoaded)})
        list->setFont(fixed);

    QFont bold;
    bold.setBold(true);
    ui.laVersionInfo->setFont(bold);

    // Small print one step below the general size.
    QFont small;
    if (general.pointSizeF() > 0)
        small.setPointSizeF(std::max(6.0, general.pointSizeF() * 0.85));
    else
        small.setPixelSize(std::max(8, general.pixelSize() * 85 / 100));
    for (QWidget* widget :
         {static_cast<QWidget*>(ui.laTagLine), static_cast<QWidget*>(ui.laHintLine),
          static_cast<QWidget*>(ui.btnHideActions)})
        widget->setFont(small);
}

int TDesktopLook::ActionsAreaHeight(bool shown) const {
    const QMargins margins = ui.layActions->contentsMargins();
    const int hideButton = ui.paHideActions->minimumHeight();
    if (!shown)
        return std::max(22, hideButton + margins.top() + margins.bottom());
    // The hide button sits below the action buttons, in the corner.
    const QMargins column = ui.layActionButtons->contentsMargins();
    const int buttons = column.top() + ui.btnAction->minimumHeight() +
                        ui.layActionButtons->spacing() + ui.btnUndo->minimumHeight() + hideButton;
    const int pages = ui.paActionsContainer->minimumSizeHint().height();
    return std::max(132, std::max(buttons, pages) + margins.top() + margins.bottom());
}

void TDesktopLook::GrowToFit() {
    Fit(FWindow);
    // The show/hide button takes either caption without a change of size.
    const QFontMetrics metrics(ui.btnHideActions->font());
    const auto textWidth = [&](const QString& text) {
        return metrics.size(Qt::TextShowMnemonic, text).width();
    };
    const int current = textWidth(ui.btnHideActions->text());
    int widest = current;
    for (const QAction* action : {ui.acHideActions, ui.acShowActions})
        widest = std::max(widest, textWidth(action->text()));
    const int hideWidth = std::max(ui.paHideActions->minimumWidth(),
                                   ui.btnHideActions->sizeHint().width() + widest - current);
    ui.paHideActions->setFixedWidth(hideWidth);
    ui.paActions->setFixedHeight(
        ActionsAreaHeight(ui.paActionsContainer->isVisibleTo(ui.paActions)));
    // The designed size is the least the window takes where the screen has
    // room for it; larger fonts ask more.
    ForgetAll(FWindow);
    const QWindow* handle = FWindow.windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins(); // none before framing
    const QScreen* screen = FWindow.screen();
    FWindow.setMinimumSize(LeastClientSize(FDesignedSize, FWindow.layout()->totalMinimumSize(),
                                           frame, screen ? screen->availableGeometry() : QRect()));
}

void TDesktopLook::Later() {
    if (FPending)
        return;
    FPending = true;
    QTimer::singleShot(0, this, &TDesktopLook::Apply);
}

bool TDesktopLook::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // Styles settle their sizes when the controls are first shown.
        if (watched == &FWindow && !FShown) {
            FShown = true;
            Apply();
            // Another screen may have less room, or another scale factor.
            if (QWindow* handle = FWindow.windowHandle())
                connect(handle, &QWindow::screenChanged, this, &TDesktopLook::Later);
        }
        break;
    case QEvent::WindowActivate:
        // By its first activation the window manager has framed the window:
        // the frame counts in whether the designed size fits the screen. The
        // window's own handler then keeps it on the screen.
        if (watched == &FWindow && FShown && !FFramed) {
            FFramed = true;
            GrowToFit();
        }
        break;
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // Once, after the change has reached every control.
        if (watched == &FWindow)
            Later();
        break;
    default:
        break;
    }
    return false;
}
