// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QSize>

class QMenuBar;
class QWidget;
namespace Ui {
class TfrmNamorex;
}

// The designed window: a client area of 597 x 556 below the menu bar.
QSize DesignedWindowSize(const QMenuBar& menu);

// WCAG contrast ratio of two colours, from 1 (same) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// The wanted colour, made lighter or darker just enough to stand out from the
// background by the ratio (4.5:1 is the WCAG AA level for text).
QColor ReadableOn(const QColor& wanted, const QColor& background, double ratio = 4.5);

// The window as the desktop dresses it: the desktop's general font for the
// window and its fixed-width font for the three lists, at the desktop's sizes;
// colours from the palette (the read-only boxes in the window colour, the
// example text and the version label in the link colour, kept readable); the
// designed sizes of panels and buttons grown where a larger font needs room,
// so the designed window size is the minimum at the default fonts, where the
// screen has room for it (else what the contents need). Applied again
// whenever the desktop changes its palette or fonts, or the window its screen.
class TDesktopLook : public QObject {
    Q_OBJECT

public:
    TDesktopLook(Ui::TfrmNamorex& ui, QWidget& window, QSize designedSize);
    void Apply();
    // The height of the actions area: 132 by design while shown, 22 while
    // hidden, more where its controls need more.
    int ActionsAreaHeight(bool shown) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyColours();
    void ApplyFonts();
    void GrowToFit();
    // Apply once the change has reached every control.
    void Later();

    Ui::TfrmNamorex& ui;
    QWidget& FWindow;
    QSize FDesignedSize;
    bool FPending = false;
    bool FShown = false;
    bool FFramed = false;
};
