#include "platform/ui/OneLineBoxes.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>

namespace {

bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Accepts every text, with its line breaks folded; the cursor keeps its place in the text.
class LineBreakFolding final : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override
    {
        if (hasLineBreak(input)) {
            pos = int(OneLineBoxes::folded(input.left(pos)).size());
            input = OneLineBoxes::folded(input);
        }
        return Acceptable;
    }
};

// Sees every widget polished before its first showing and gives each one-line box the folding.
class OneLineFilter final : public QObject
{
public:
    explicit OneLineFilter(QObject* parent)
        : QObject(parent), folding_(new LineBreakFolding(this))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Polish)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                keepOnOneLine(box);
        return false;
    }

private:
    void keepOnOneLine(QLineEdit* box) const
    {
        if (box->validator() || !box->inputMask().isEmpty() || qobject_cast<QAbstractSpinBox*>(box->parentWidget()))
            return;
        box->setValidator(folding_);
        if (hasLineBreak(box->text()))
            box->setText(OneLineBoxes::folded(box->text()));
    }

    LineBreakFolding* folding_;
};

} // namespace

namespace OneLineBoxes {

void install()
{
    // Owned by the application, so that a later QApplication gets a filter of its own.
    static QPointer<OneLineFilter> filter;
    if (filter || !qApp)
        return;
    filter = new OneLineFilter(qApp);
    qApp->installEventFilter(filter);
}

QString folded(const QString& text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

} // namespace OneLineBoxes
