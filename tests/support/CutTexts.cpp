/*
 * Finds text a window shows only in part. cutTexts walks every visible child lying in plain
 * frames, and shownBy measures it by its kind (label, button or date box) into a Shown: the pixels
 * its text needs, the room its control gives, and where the text is drawn. cutTexts then compares
 * width and height, checks that the drawn rectangle stays inside the parent and the window, and
 * looks for visible siblings that overlap it. Other kinds of control, empty captions and wrapped
 * or rich-text labels give an empty Shown and are skipped.
 */
#include "CutTexts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>

namespace {

// QLineEdit keeps two pixels free on either side of its text, and one for the cursor after it.
constexpr int LineEditMargin = 2;
// shownByDateBox subtracts the margin on both sides from the room and adds the cursor to the need.
constexpr int CursorWidth = 1;

// On a tie the earlier text is kept, and an empty list gives the empty string.
QString widest(const QFontMetrics& metrics, const QStringList& texts)
{
    QString found;
    for (const QString& text : texts)
        if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(found))
            found = text;
    return found;
}

// The widest text a date box of a numeric format can show: every digit the widest digit, and a
// day, month, hour, minute or second written with one letter as two.
QString widestShown(const QDateTimeEdit& box)
{
    const QFontMetrics metrics = box.fontMetrics();
    QStringList digits;
    for (char digit = '0'; digit <= '9'; ++digit)
        digits << QString(QLatin1Char(digit));
    const QString digit = widest(metrics, digits);
    const QString format = box.displayFormat();
    QString text;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar letter = format[i];
        // Any other character, such as a separator, is copied as it stands.
        if (!QStringLiteral("dMyhHmsz").contains(letter)) {
            text += letter;
            continue;
        }
        text += digit;
        // A field letter standing alone, as d in "d.M.yyyy", can show two digits, so it gets a
        // second one; y and z get no second digit. With W the widest digit, "d.M.yyyy" gives
        // "WW.WW.WWWW", with one W for each y.
        const bool alone = (i == 0 || format[i - 1] != letter) && (i + 1 == format.size() || format[i + 1] != letter);
        if (alone && letter != u'y' && letter != u'z')
            text += digit;
    }
    return text;
}

// A caption as drawn: "&OK" shows "OK", "&&" one "&".
QString mnemonicsOff(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // An ampersand stands for the character after it, so "&&" gives "&"; an ampersand at the
        // very end is kept, so "A&" stays "A&".
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

// cutTexts compares needed with room across and neededHeight with roomHeight down, and tests drawn
// against the parent, the window and the siblings.
struct Shown
{
    QString text;       // empty: nothing to measure
    int needed = 0;     // width in pixels
    int room = 0;
    int neededHeight = 0;
    int roomHeight = 0;
    QRect drawn;        // where the text is drawn, in the parent's coordinates
};

Shown shownByLabel(const QLabel& label)
{
    // Wrapped or rich text is not laid out as one line at the font's advance, so such labels are
    // not measured.
    if (label.text().isEmpty() || label.wordWrap() || Qt::mightBeRichText(label.text()))
        return {};
    const QFontMetrics metrics = label.fontMetrics();
    // The room is the contents rectangle less the label's margin on every side. The label's
    // alignment places the text within it, and the label's position then moves it into the
    // parent's coordinates.
    const QRect inside = label.contentsRect().adjusted(label.margin(), label.margin(), -label.margin(), -label.margin());
    const QSize size(metrics.horizontalAdvance(label.text()), metrics.height());
    const QRect text = QStyle::alignedRect(label.layoutDirection(), label.alignment(), size, inside);
    return {label.text(), size.width(), inside.width(), size.height(), inside.height(), text.translated(label.pos())};
}

Shown shownByButton(const QAbstractButton& button)
{
    if (button.text().isEmpty())
        return {};
    const QFontMetrics metrics = button.fontMetrics();
    const QString caption = mnemonicsOff(button.text());
    const QSize size(metrics.horizontalAdvance(caption), metrics.height());
    QStyleOption option;
    option.initFrom(&button);
    const QStyle& style = *button.style();
    int before = 0;   // the mark of an option or a check box, and the space after it
    int frame = 0;    // a push button's frame and margins
    // A radio button or check box needs its indicator and the label spacing before the text, and a
    // push button needs its margin plus a frame on both sides; any other button needs only the
    // text.
    if (qobject_cast<const QRadioButton*>(&button))
        before = style.pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, &button)
                 + style.pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, &button);
    else if (qobject_cast<const QCheckBox*>(&button))
        before = style.pixelMetric(QStyle::PM_IndicatorWidth, &option, &button)
                 + style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, &button);
    else if (qobject_cast<const QPushButton*>(&button))
        frame = style.pixelMetric(QStyle::PM_ButtonMargin, &option, &button)
                + 2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    const int needed = before + frame + size.width();
    // After a mark the text starts right beside it, centred down; otherwise it is centred in the
    // button.
    const QRect text = before > 0 ? QRect(QPoint(before, (button.height() - size.height()) / 2), size)
                                  : QStyle::alignedRect(button.layoutDirection(), Qt::AlignCenter, size, button.rect());
    return {caption, needed, button.width(), size.height(), button.height(), text.translated(button.pos())};
}

Shown shownByDateBox(const QDateTimeEdit& box)
{
    const auto* line = box.findChild<const QLineEdit*>();
    if (!line)
        return {};
    const QString text = widestShown(box);
    const QFontMetrics metrics = box.fontMetrics();
    const QMargins margins = line->textMargins();
    // The date box's line edit gives the room: its contents width less its text margins and two
    // pixels per side. drawn is the whole box, so overlap is tested for the box.
    const int room = line->contentsRect().width() - margins.left() - margins.right() - 2 * LineEditMargin;
    return {text, metrics.horizontalAdvance(text) + CursorWidth, room, metrics.height(), line->contentsRect().height(),
            box.geometry()};
}

Shown shownBy(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control))
        return shownByLabel(*label);
    if (const auto* button = qobject_cast<const QAbstractButton*>(&control))
        return shownByButton(*button);
    if (const auto* box = qobject_cast<const QDateTimeEdit*>(&control))
        return shownByDateBox(*box);
    return {};
}

// A control is measured when it lies in plain frames; a part of a composite control (a date
// box's own line, a calendar's buttons) is the composite's.
bool inPlainFrames(const QWidget& control, const QWidget& window)
{
    // The check compares exact metaobjects, so any other class between the control and the window
    // excludes it. That includes a subclass such as the page stack of a tab control.
    for (const QWidget* above = control.parentWidget(); above && above != &window; above = above->parentWidget()) {
        const QMetaObject* kind = above->metaObject();
        if (kind != &QWidget::staticMetaObject && kind != &QFrame::staticMetaObject && kind != &QGroupBox::staticMetaObject)
            return false;
    }
    return true;
}

QString nameOf(const QWidget& control)
{
    return control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className()) : control.objectName();
}

} // namespace

QStringList cutTexts(const QWidget& window)
{
    QStringList cut;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || !inPlainFrames(*control, window))
            continue;
        const Shown shown = shownBy(*control);
        if (shown.text.isEmpty())
            continue;
        const QString name = QStringLiteral("%1 \"%2\"").arg(nameOf(*control), shown.text);
        if (shown.needed > shown.room)
            cut << QStringLiteral("%1 needs %2 pixels across, has %3").arg(name).arg(shown.needed).arg(shown.room);
        if (shown.neededHeight > shown.roomHeight)
            cut << QStringLiteral("%1 needs %2 pixels down, has %3").arg(name).arg(shown.neededHeight).arg(shown.roomHeight);
        const QWidget& parent = *control->parentWidget();
        // The window check runs only when the text stays inside its parent, after the drawn
        // rectangle is mapped into window coordinates.
        if (!parent.rect().contains(shown.drawn))
            cut << QStringLiteral("%1 reaches past its frame").arg(name);
        else if (!window.rect().contains(QRect(parent.mapTo(&window, shown.drawn.topLeft()), shown.drawn.size())))
            cut << QStringLiteral("%1 reaches past the window").arg(name);
        // Each visible sibling under the same parent is tested by its geometry against the drawn
        // text.
        for (const QWidget* neighbour : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (neighbour != control && neighbour->isVisibleTo(&window) && neighbour->geometry().intersects(shown.drawn))
                cut << QStringLiteral("%1 runs under %2").arg(name, nameOf(*neighbour));
    }
    return cut;
}
