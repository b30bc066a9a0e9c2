/*
 * Envelope picker built on the shared list dialog. It adds a Default button to the button bar,
 * opens the envelope editor seeded with the search text for new entries, and resyncs the grid
 * after a default is set.
 */
#include "ui/VTDlgEnvelopeList.h"

#include "ui_VTDlgEnvelopeList.h"

#include "data/VTDataEnvelope.h"
#include "ui/VTDlgEnvelope.h"

TfrmDlgEnvelopeList::TfrmDlgEnvelopeList(TdmEnvelope &envelopes, QWidget *parent)
    : TfrmDlgListBase(envelopes, parent), ui(std::make_unique<Ui::TfrmDlgEnvelopeList>()),
      FEnvelopes(envelopes)
{
    // The extra button is laid out inside the base dialog's button bar, not in a window of its
    // own.
    ui->setupUi(ButtonBar());
    AddToTabOrder(ui->btnDefault);
    connect(ui->btnDefault, &QPushButton::clicked, this, &TfrmDlgEnvelopeList::btnDefaultClick);
    FormCreate(tr("Select Envelope"), tr("<No Envelope Found>"));
}

TfrmDlgEnvelopeList::~TfrmDlgEnvelopeList() = default;

void TfrmDlgEnvelopeList::AddItem()
{
    // The editor is gone before the list shows what it added.
    const QString name = TfrmDlgEnvelope(FEnvelopes, this).Execute(SearchText());
    ShowAdded(name);
}

void TfrmDlgEnvelopeList::btnDefaultClick()
{
    FEnvelopes.SetDefault();
    SyncGrid();
}
