#pragma once

#include "platform/ui/FormBase.h"

#include <QPixmap>

// The splash shown from the log-in until the main window is ready: no border, no title,
// not in the task bar, centred, light grey with the program's picture at the top left.
class frmWelcom : public FormBase
{
    Q_OBJECT
public:
    static constexpr QSize ClientSize{457, 209};
    static constexpr QSize PictureSize{455, 207};

    explicit frmWelcom(QWidget* parent = nullptr);

    const QPixmap& picture() const { return m_picture; }

protected:
    void Form_Load() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};
