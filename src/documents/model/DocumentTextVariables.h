#pragma once

// The replacement of text variables in the stored texts of a saved document belongs to the
// rich-text and report layer above this library. That layer registers its implementation at
// program start; until then no text is replaced and no hint is shown.

#include "uUN_VorgangsTypen.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace db { class DataSet; }

namespace ferolt::documents {

class DocumentTextVariables
{
public:
    virtual ~DocumentTextVariables();
    // Empties the list of variables met without a value.
    virtual void resetMissing() = 0;
    // Determines the values of a head or position row; false: that row is skipped.
    virtual bool headValues(db::DataSet &headRow, TVorgangsArt kind) = 0;
    virtual bool positionValues(db::DataSet &positionRow, TVorgangsArt kind) = 0;
    // Gives a variable of the last head row another value in every language (a pro-forma print
    // names no document number); a variable the row did not give stays as it is.
    virtual void overrideValue(const QString &code, const QString &value);
    // The stored rich text with its variables replaced by the values of language 1 to 8 of the
    // last row whose values were determined; none when it cannot be read or holds no variable.
    virtual std::optional<QByteArray> replace(const QByteArray &richText, int language) = 0;
    // Shows the variables met without a value, naming the document; nothing when there were none.
    virtual void showMissing(TVorgangsArt kind, const QString &documentNumber) = 0;
};

// The registered implementation; null until one is registered.
DocumentTextVariables *documentTextVariables();
// Registers (or, with null, removes) the implementation; returns the previous one.
std::shared_ptr<DocumentTextVariables> setDocumentTextVariables(std::shared_ptr<DocumentTextVariables> implementation);

} // namespace ferolt::documents
