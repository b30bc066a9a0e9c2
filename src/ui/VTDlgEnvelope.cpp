#include "ui/VTDlgEnvelope.h"

#include "data/VTDataEnvelope.h"
#include "ui/VTMessages.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

TfrmDlgEnvelope::TfrmDlgEnvelope(TdmEnvelope &envelopes, QWidget *parent)
    : TfrmVTBaseDlg(456, 149, parent), edName(new QLineEdit(this)), FEnvelopes(envelopes)
{
    setWindowTitle(QStringLiteral("Envelope"));
    SetBodyColor(LightBlue());
    auto *caption = new QLabel(QStringLiteral("Envelope Name:"), this);
    caption->setGeometry(18, 14, 110, 17);
    edName->setObjectName(QStringLiteral("edName"));
    edName->setGeometry(130, 12, 308, 21);
    edName->setMaxLength(50);
    caption->setBuddy(edName);
    cxceWidth = AddSize(QStringLiteral("Width (mm):"), 1);
    cxceWidth->setObjectName(QStringLiteral("cxceWidth"));
    cxceHeight = AddSize(QStringLiteral("Height (mm):"), 2);
    cxceHeight->setObjectName(QStringLiteral("cxceHeight"));

    btnOK = new QPushButton(QStringLiteral("&OK"), ButtonBar());
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(277, 9, 75, 25);
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), ButtonBar());
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(366, 9, 75, 25);
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TfrmDlgEnvelope::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QSpinBox *TfrmDlgEnvelope::AddSize(const QString &label, int row)
{
    const int top = 12 + row * 30;
    auto *caption = new QLabel(label, this);
    caption->setGeometry(18, top + 2, 110, 17);
    auto *box = new QSpinBox(this);
    box->setGeometry(130, top, 80, 21);
    box->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Wider than the allowed sizes, so that a typed 1000 or -5 arrives and is brought back in range
    // rather than refused key by key.
    box->setRange(-99999, 99999);
    box->setValue(0);
    caption->setBuddy(box);
    connect(box, &QSpinBox::valueChanged, this, [this, box]() { cxceWidthPropertiesChange(box); });
    return box;
}

void TfrmDlgEnvelope::cxceWidthPropertiesChange(QSpinBox *box)
{
    if (box->value() < 0)
        box->setValue(0);
    else if (box->value() > MaxSize)
        box->setValue(MaxSize);
}

QString TfrmDlgEnvelope::Execute(const QString &initialName)
{
    edName->setText(initialName);
    return exec() == QDialog::Accepted ? edName->text().trimmed() : QString();
}

void TfrmDlgEnvelope::showEvent(QShowEvent *event)
{
    TfrmVTBaseDlg::showEvent(event);
    if (!edName->text().isEmpty())
        cxceWidth->setFocus();
    else
        edName->setFocus();
}

void TfrmDlgEnvelope::btnOKClick()
{
    const auto refuse = [this](QWidget *box, const QString &message) {
        VTMessages::Info(this, message);
        if (auto *edit = qobject_cast<QLineEdit *>(box))
            edit->selectAll();
        else if (auto *spin = qobject_cast<QSpinBox *>(box))
            spin->selectAll();
        box->setFocus();
    };
    const QString name = edName->text().trimmed();
    if (name.isEmpty())
        return refuse(edName, QStringLiteral("Please enter an Envelope name."));
    // A half-typed value counts as what the box shows.
    cxceWidth->interpretText();
    cxceHeight->interpretText();
    if (cxceWidth->value() <= 0)
        return refuse(cxceWidth, QStringLiteral("Please specify a proper Envelope width."));
    if (cxceHeight->value() <= 0)
        return refuse(cxceHeight, QStringLiteral("Please specify a proper Envelope height."));
    TVTDataEnvelope envelope;
    envelope.Name = name;
    envelope.Width = cxceWidth->value();
    envelope.Height = cxceHeight->value();
    FEnvelopes.Add(envelope);
    accept();
}
