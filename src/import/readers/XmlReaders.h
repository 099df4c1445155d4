#pragma once

#include "import/readers/SourceReader.h"

#include <QHash>
#include <memory>

class QXmlStreamReader;

namespace ferolt::import {

// Shared by the two XML document types: the encoding from the declaration, a document type
// definition refused (no entity of it is ever expanded), faults in German.
class XmlSourceReader : public SourceReader
{
protected:
    SourceError load(const QByteArray &data) override;
    // One pass over the document; with `each` null only the structure is gathered.
    virtual SourceError pass(QXmlStreamReader &xml, const RawSink *each) = 0;
    SourceError rows(int table, const RawSink &each) override;
    SourceError fault(const QXmlStreamReader &xml) const;

    QByteArray m_utf8;
};

// Document type 0 "DataPackage": DATAPACKET with METADATA/FIELDS/FIELD and ROWDATA/ROW.
class DataPackageReader : public XmlSourceReader
{
protected:
    SourceError pass(QXmlStreamReader &xml, const RawSink *each) override;

private:
    QStringList m_names, m_types;
};

// Document type 1 "MS Access": dataroot with an optional inline schema and one element per row.
class AccessXmlReader : public XmlSourceReader
{
protected:
    SourceError pass(QXmlStreamReader &xml, const RawSink *each) override;

private:
    QStringList m_fields;
};

// The XML reader of the document type (0 or 1).
std::unique_ptr<SourceReader> makeXmlReader(int documentType);

} // namespace ferolt::import
