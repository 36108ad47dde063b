#pragma once

#include <functional>
#include <string>

#include <QDialog>

#include "document/VariableList.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// "Variable...": the description of one variable as its layout entry holds it, each
// field labelled with a mnemonic for the keyboard and named for screen readers. "OK"
// hands the description to the judge (the document's own check); a refusal stays in
// the dialog beneath the fields, which keep what was typed.
class CVariableDlg final : public QDialog {
    Q_OBJECT
public:
    // The reason the description is refused, or empty when it was taken.
    using Judge =
        std::function<std::string(const CLayoutEntry& entry, const std::string& strStoredName)>;

    CVariableDlg(QWidget* pParent, const CVariable& variable, Judge judge);

    QLineEdit& FullNameField() const { return *m_pFullName; }
    QLineEdit& StoredNameField() const { return *m_pStoredName; }
    QComboBox& KindField() const { return *m_pKind; }
    QSpinBox& SizeField() const { return *m_pSize; }
    QComboBox& ByteOrderField() const { return *m_pByteOrder; }
    QCheckBox& SignedField() const { return *m_pSigned; }
    QLineEdit& UnitField() const { return *m_pUnit; }
    QLineEdit& FactorField() const { return *m_pFactor; }
    QLineEdit& OffsetField() const { return *m_pOffset; }
    QLineEdit& MinField() const { return *m_pMin; }
    QLineEdit& MaxField() const { return *m_pMax; }
    QLineEdit& DigitsField() const { return *m_pDigits; }
    QLineEdit& DescriptionField() const { return *m_pDescription; }
    QPlainTextEdit& EnumeratorsField() const { return *m_pEnumerators; }
    QLabel& ReasonLabel() const { return *m_pReason; }

public slots:
    void accept() override;

private:
    // The fields as an entry; the reason and the field to fix when one is no number.
    std::string ReadFields(CLayoutEntry& entry, QWidget*& pWrong) const;
    void ShowReason(const QString& strReason);

    CLayoutEntry m_original;
    Judge m_judge;
    QLineEdit* m_pFullName = nullptr;
    QLineEdit* m_pStoredName = nullptr;
    QComboBox* m_pKind = nullptr;
    QSpinBox* m_pSize = nullptr;
    QComboBox* m_pByteOrder = nullptr;
    QCheckBox* m_pSigned = nullptr;
    QLineEdit* m_pUnit = nullptr;
    QLineEdit* m_pFactor = nullptr;
    QLineEdit* m_pOffset = nullptr;
    QLineEdit* m_pMin = nullptr;
    QLineEdit* m_pMax = nullptr;
    QLineEdit* m_pDigits = nullptr;
    QLineEdit* m_pDescription = nullptr;
    QPlainTextEdit* m_pEnumerators = nullptr;
    QLabel* m_pReason = nullptr;
};
