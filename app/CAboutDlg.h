#pragma once

#include <QDialog>

#include "app/CHyperLink.h"
#include "res/AboutBox.h"

class QLabel;
class QPushButton;

// The about box: application icon, name and version, the year and author lines, the
// mail link and the licence. Closes with "OK", Escape or the close box.
class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* pParent = nullptr,
                       const AboutBoxSettings& settings = kAboutBoxSettings);

    CHyperLink m_link;

    QPushButton* OkButton() const { return m_pOk; }

private:
    QPushButton* m_pOk = nullptr;
};
