#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QWidget>

// The Code 128 barcode of a value as a picture of the given size in millimetres at the given
// resolution: the bars widened by a whole number of pixels a module as far as the width allows
// (so every bar keeps its width), centred on white, with the value lettered in the lowest
// quarter. Null when the value cannot be drawn.
QImage BarcodeImage(const QString& value, const QSizeF& sizeMm, int dotsPerInch);
// The barcode of a value written as a Windows bitmap through QSaveFile; false (and an older
// file left as it was) when the value cannot be drawn or the file not written.
bool SaveBarcodeBitmap(const QString& value, const QString& path);

// A barcode drawn from a text, as the old barcode control drew the card and admission numbers
// on the admission form: set the value, the control draws it; the picture can be written to a
// bitmap file for the printed forms. Code 128, drawn by libzint.
class BarcodeControl : public QWidget
{
    Q_OBJECT
    // The value drawn: the control's value as a window records and restores it.
    Q_PROPERTY(QString value READ value WRITE setValue USER true)
public:
    explicit BarcodeControl(QWidget* parent = nullptr);

    void setValue(const QString& value);
    QString value() const { return m_value; }
    // Why the value could not be drawn (empty when it was): the control then shows nothing.
    QString errorText() const { return m_error; }
    // The barcode as drawn, two pixel columns per module (zint draws the text under the bars
    // only from that size up), with the quiet zones and the text; null when the value could
    // not be drawn.
    QImage picture() const { return m_picture; }
    // Writes the picture as a Windows bitmap; false (and nothing written) when there is no
    // picture or the file cannot be written.
    bool saveBitmap(const QString& path) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_value;
    QString m_error;
    QImage m_picture;
};
