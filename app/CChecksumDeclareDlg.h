#pragma once

#include <optional>

#include <QDialog>

#include "document/Layout.h"

class QComboBox;
class QLabel;
class QLineEdit;

// Bearbeiten › Prüfsumme festlegen...: name, algorithm from the catalogue, place and the
// bytes covered of one checksum, prefilled from a proposal. Every field has a label that
// is its buddy, so a screen reader names it and Alt and the underlined letter reach it.
class CChecksumDeclareDlg final : public QDialog {
    Q_OBJECT
public:
    CChecksumDeclareDlg(const CLayoutEntry& proposal, int nImageBytes, QWidget* pParent);

    // The checksum the fields describe, once OK accepted them.
    const std::optional<CLayoutEntry>& Declared() const { return m_declared; }

private:
    void Accept();

    int m_nImageBytes;
    QLineEdit* m_pName;
    QComboBox* m_pAlgorithm;
    QLineEdit* m_pAddress;
    QLineEdit* m_pFrom;
    QLineEdit* m_pTo;
    QComboBox* m_pSize;
    QComboBox* m_pOrder;
    QLabel* m_pProblem;
    std::optional<CLayoutEntry> m_declared;
};
