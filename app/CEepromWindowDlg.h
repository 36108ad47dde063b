#pragma once

#include <optional>
#include <vector>

#include <QDialog>

#include "document/EepromWindows.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks which EEPROM window of a whole firmware file to edit: one of the offered windows,
// a window at an address the user types, or the image as it has always been read.
class CEepromWindowDlg : public QDialog {
    Q_OBJECT
public:
    CEepromWindowDlg(const QString& strFileName, const std::vector<CEepromWindowOffer>& offers,
                     QWidget* pParent = nullptr);

    // The choice as it stands; none while a typed address is no window.
    std::optional<CEepromWindowChoice> Choice() const;

    // The address a custom window starts at, as typed: 0x for hexadecimal.
    static std::optional<std::uint32_t> ParseWindowAddress(const QString& strText);

private:
    void UpdateState();

    std::vector<CEepromWindowOffer> m_offers;
    QButtonGroup* m_pChoices = nullptr;
    QLineEdit* m_pCustomAddress = nullptr;
    QLabel* m_pCustomHint = nullptr;
    QPushButton* m_pOk = nullptr;
};
