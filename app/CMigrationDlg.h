#pragma once

#include <QDialog>

#include "app/CUserDialogs.h"

class QTableWidget;

// Datei › Auf neue Firmware übertragen...: the report of a migration before anything
// changes. Every variable's fate with its old and new value, the refused ones first;
// names and values come from layouts and images and are shown as plain text only. A
// refusal leaves only closing, or carrying over with the refused values at the new
// firmware's defaults, which the user has to choose on purpose (never the default
// button).
class CMigrationDlg : public QDialog {
    Q_OBJECT
public:
    CMigrationDlg(const CUserDialogs::MigrationOffer& offer, QWidget* pParent = nullptr);

    // How the dialog was left; kCancel until a button says otherwise.
    CUserDialogs::MigrationAnswer Answer() const { return m_answer; }

    // The report's column headers, left to right.
    static QStringList ColumnHeaders();

private:
    void FillTable(const CMigration& migration);
    void Finish(CUserDialogs::MigrationAnswer answer);

    QTableWidget* m_pTable = nullptr;
    CUserDialogs::MigrationAnswer m_answer = CUserDialogs::MigrationAnswer::kCancel;
};
