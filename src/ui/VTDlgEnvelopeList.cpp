#include "ui/VTDlgEnvelopeList.h"

#include "data/VTDataEnvelope.h"
#include "ui/VTDlgEnvelope.h"

#include <QLineEdit>
#include <QPushButton>

TfrmDlgEnvelopeList::TfrmDlgEnvelopeList(TdmEnvelope &envelopes, QWidget *parent)
    : TfrmDlgListBase(envelopes, parent), btnDefault(new QPushButton(QStringLiteral("Set as Default"), ButtonBar())),
      FEnvelopes(envelopes)
{
    setWindowTitle(QStringLiteral("Select Envelope"));
    btnDefault->setObjectName(QStringLiteral("btnDefault"));
    btnDefault->setGeometry(10, 9, 95, 25);
    btnDefault->setAutoDefault(false);
    setTabOrder(btnDefault, btnNew);
    connect(btnDefault, &QPushButton::clicked, this, &TfrmDlgEnvelopeList::btnDefaultClick);
    FEnvelopes.Open();
    FormCreate(QStringLiteral("<No Envelope Found>"));
}

QString TfrmDlgEnvelopeList::Execute()
{
    ClearFilter();
    RefreshList();
    QString name;
    if (exec() == QDialog::Accepted)
        name = FEnvelopes.GetName();
    ClearFilter();
    return name;
}

void TfrmDlgEnvelopeList::AddItem()
{
    QString name;
    {
        TfrmDlgEnvelope editor(FEnvelopes, this);
        name = editor.Execute(SearchText());
    }
    if (!name.isEmpty()) {
        // The text change refreshes the list; refresh again for a name equal to the old text.
        edTarget->setText(name);
        RefreshList();
        LocateName(name);
    }
}


void TfrmDlgEnvelopeList::btnDefaultClick()
{
    FEnvelopes.SetDefault();
    SyncGrid();
}
