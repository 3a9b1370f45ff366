#pragma once

#include <QList>
#include <QPointer>

#include <functional>
#include <vector>

// In the class of a composite control of the program (after Q_OBJECT): recorded whole.
#define LAID_OUT_WHOLE Q_CLASSINFO("LaidOut", "whole")

class QAction;
class QObject;
class QTimer;
class QWidget;

// The controls of a window as laid out, recorded once and put back each time the window
// unloads, so that every opening starts from the layout while the window object keeps its own
// values. Recorded: every control of the window (not of another window it holds), its menu
// commands and its timers. While they come back, the signals of the controls and of the grids'
// models, selections and headers are held: none of the window's handlers runs.
// - every control: enabled and hidden as set, palette, font, style sheet, tool tip, focus
//   policy, and which control lies over which;
// - text boxes (text, mask, length, read-only), buttons, check and option buttons (caption,
//   picture, checked), group boxes (title, checked), labels (text, picture), lists (items,
//   selection, typed text), spin and date pickers (value, range, format; a date picker's text
//   for no date), text areas, tab controls (caption, shown and enabled of every page, the page
//   in front), grids and lists of items (rows, columns, headers, widths, current cell), grids
//   over a TextGridModel (the model's rows), and the value of a control of the program's own
//   that declares one (its user property);
// - menu commands: caption, enabled, shown, checked; timers: interval, and whether they run.
class LaidOutControls {
public:
    explicit LaidOutControls(QWidget& window);

    // Whether a control class of the program is recorded whole: its children are its own parts,
    // not controls of the window, and only its value (its user property) is put back. A class
    // says so with LAID_OUT_WHOLE; any other is recorded as the Qt class it derives from.
    static bool recordedWhole(const QObject& control);

    // Puts every recorded control back without running any of its handlers, as the old
    // runtime destroyed a window's controls without events. Grids come back first, so that a
    // handler of a grid's model has nothing left to write into the boxes that follow. Every
    // timer stops: an unloaded window runs none.
    void restore() const;
    // Starts the timers that run as laid out; for a window that is loading.
    void startTimers() const;

private:
    void recordChildren(QObject& parent);
    void recordStacking(QObject& parent);
    void recordWidget(QWidget& control);
    void recordAction(QAction& action);
    void recordTimer(QTimer& timer);
    void recordValue(QWidget& control);
    void recordItemView(QWidget& control);

    QPointer<QWidget> window_;
    // Everything whose signals are held while the controls come back.
    QList<QPointer<QObject>> quiet_;
    std::vector<std::function<void()>> grids_;
    std::vector<std::function<void()>> controls_;
    QList<QPointer<QTimer>> runningTimers_;
};
