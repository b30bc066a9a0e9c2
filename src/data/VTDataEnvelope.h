#pragma once

#include "data/VTDataListBase.h"

struct TVTDataEnvelope
{
    QString Name;
    int32_t Width = 0;  // millimetres
    int32_t Height = 0; // millimetres
    bool Landscape = false;
};

// The envelope sizes (VT_CW_ENVELOPE) and the default one (key 10001 of VT_CW_SYSTEM).
class TdmEnvelope : public TdmListBase
{
    Q_OBJECT

public:
    enum Columns
    {
        IdColumn,
        NameKeyColumn,
        NameColumn,
        DefaultColumn
    };

    TdmEnvelope(TdmMain &main, DataMessages &messages);

    QString GetSelectSQL() const override;
    QString TableName() const override { return QStringLiteral("VT_CW_ENVELOPE"); }

    // Reads the list and marks the default envelope.
    void Open() override;
    void Add(const TVTDataEnvelope &envelope);
    // The default envelope's name; empty when there is none.
    QString GetDefaultName();
    // Width, height and orientation of the named envelope; 0, 0 and portrait when there is none.
    void GetEnvelope(const QString &name, TVTDataEnvelope &envelope);
    // Makes the current envelope the default one.
    void SetDefault();
};
