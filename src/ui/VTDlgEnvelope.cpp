#include "ui/VTDlgEnvelope.h"

#include "ui_VTDlgEnvelope.h"

#include "data/VTDataEnvelope.h"

TfrmDlgEnvelope::TfrmDlgEnvelope(TdmEnvelope &envelopes, QWidget *parent)
    : ListItemEditor(parent), ui(std::make_unique<Ui::TfrmDlgEnvelope>()), FEnvelopes(envelopes)
{
    ui->setupUi(this);
    FinishEditor(ui->buttonBar, ui->edName, ui->cxceWidth);
    // The boxes take more than the allowed sizes, so that a typed 1000 or -5 arrives and is brought
    // back in range rather than refused key by key.
    for (QSpinBox *box : {ui->cxceWidth, ui->cxceHeight})
        connect(box, &QSpinBox::valueChanged, this, [this, box]() { cxceWidthPropertiesChange(box); });
    connect(ui->btnOK, &QPushButton::clicked, this, &TfrmDlgEnvelope::btnOKClick);
}

TfrmDlgEnvelope::~TfrmDlgEnvelope() = default;

void TfrmDlgEnvelope::cxceWidthPropertiesChange(QSpinBox *box)
{
    if (box->value() < 0)
        box->setValue(0);
    else if (box->value() > MaxSize)
        box->setValue(MaxSize);
}

void TfrmDlgEnvelope::btnOKClick()
{
    const QString name = ui->edName->text().trimmed();
    if (name.isEmpty())
        return Refuse(ui->edName, tr("Please enter an Envelope name."));
    // A half-typed value counts as what the box shows.
    ui->cxceWidth->interpretText();
    ui->cxceHeight->interpretText();
    if (ui->cxceWidth->value() <= 0)
        return Refuse(ui->cxceWidth, tr("Please specify a proper Envelope width."));
    if (ui->cxceHeight->value() <= 0)
        return Refuse(ui->cxceHeight, tr("Please specify a proper Envelope height."));
    TVTDataEnvelope envelope;
    envelope.Name = name;
    envelope.Width = ui->cxceWidth->value();
    envelope.Height = ui->cxceHeight->value();
    FEnvelopes.Add(envelope);
    accept();
}
