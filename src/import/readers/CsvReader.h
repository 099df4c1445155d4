#pragma once

#include "import/readers/SourceReader.h"

#include <QString>

namespace ferolt::import {

// CSV after RFC 4180: quoted fields with separators, line breaks and doubled qualifiers; CRLF,
// LF or CR; ragged rows padded to the widest; one table "Blatt 1" captioned "1" ... "n".
class CsvReader : public SourceReader
{
protected:
    SourceError load(const QByteArray &data) override;
    SourceError rows(int table, const RawSink &each) override;

private:
    // Splits the text into records; each gets the line it starts on.
    SourceError parse(const std::function<bool(int line, QStringList &cells)> &each) const;
    QString m_text;
};

} // namespace ferolt::import
