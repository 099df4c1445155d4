#pragma once

// Private to the Firebird layer: the values of a statement's "?" go into its input message.

#include "FbStatement.h"

#include <memory>
#include <vector>

namespace db {

class Param;

namespace fb {

// The values of one run, by the position of their "?".
class InputValues
{
public:
    virtual ~InputValues() = default;
    virtual const QVariant &value(int pos) const = 0;
    // Names the value in errors; asked only when one is raised.
    virtual QString name(int pos) const = 0;
};

// The named parameters of a query; `positions` gives the parameter of each position (-1: none).
class ParamValues final : public InputValues
{
public:
    ParamValues(const std::vector<std::unique_ptr<Param>> &params, const std::vector<int> &positions)
        : m_params(params), m_slots(positions)
    {
    }
    const QVariant &value(int pos) const override;
    QString name(int pos) const override;

private:
    const std::vector<std::unique_ptr<Param>> &m_params;
    const std::vector<int> &m_slots;
};

// Values in order, as the statements a live query builds take them; named by position.
class ListValues final : public InputValues
{
public:
    explicit ListValues(const QList<QVariant> &values) : m_values(values) {}
    const QVariant &value(int pos) const override { return m_values[pos]; }
    QString name(int pos) const override { return QString::number(pos + 1); }

private:
    const QList<QVariant> &m_values;
};

// The input message of a statement's runs; its buffer is kept from run to run.
class InputMessage
{
public:
    InputMessage() = default;
    ~InputMessage();
    InputMessage(const InputMessage &) = delete;
    InputMessage &operator=(const InputMessage &) = delete;

    // Encodes the values and gives the metadata to run with. A text longer than its described
    // column runs with the column widened, so the engine compares (or reports a truncation) as
    // it would with a literal.
    Firebird::IMessageMetadata *bind(FbStatement &stmt, const InputValues &values, FbConnection &connection,
                                     Firebird::ITransaction *tra);
    unsigned char *data() { return m_buffer.data(); }

private:
    std::vector<unsigned char> m_buffer;
    Layout m_wide; // the widened input, when a run needed one
};

} // namespace fb
} // namespace db
