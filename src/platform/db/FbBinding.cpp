/*
 * Turns the values of a statement's "?" positions into the message buffer the engine reads.
 * InputMessage::bind() first looks for texts too long for their column, then fixes the layout, and
 * encodes through it last, since sizes and offsets come from that layout.
 */
#include "FbBinding.h"

#include "FbConnection.h"

#include <ibase.h>

namespace db::fb {

const QVariant &ParamValues::value(int pos) const
{
    // Static, because the method returns a reference that must outlive the call.
    static const QVariant none;
    const int slot = m_slots[size_t(pos)];
    return slot < 0 ? none : m_params[size_t(slot)]->value();
}

QString ParamValues::name(int pos) const
{
    const int slot = m_slots[size_t(pos)];
    return slot < 0 ? QString() : m_params[size_t(slot)]->name();
}

InputMessage::~InputMessage() { m_wide.reset(); }

Firebird::IMessageMetadata *InputMessage::bind(FbStatement &stmt, const InputValues &values, FbConnection &connection,
                                               Firebird::ITransaction *tra)
{
    const Layout *layout = &stmt.input;
    const int n = int(layout->columns.size());
    if (n == 0)
        return nullptr; // no message to hand the engine over

    bool widened = false;
    Owned<Firebird::IMetadataBuilder> builder;
    Status st;
    for (int i = 0; i < n; ++i) {
        const Column &c = layout->columns[size_t(i)];
        if (c.type != SQL_VARYING && c.type != SQL_TEXT)
            continue;
        const QVariant &v = values.value(i);
        if (v.typeId() != QMetaType::QString)
            continue;
        const QString &s = *static_cast<const QString *>(v.constData());
        // One UTF-16 unit takes at most 3 bytes in UTF-8, so 10 units surely fit 40 bytes and need
        // no conversion; 20 units might not (60 > 40) and are measured exactly.
        if (unsigned(s.size()) * 3 <= c.length)
            continue;
        const unsigned bytes = unsigned(s.toUtf8().size());
        if (bytes <= c.length)
            continue;
        if (!builder) {
            builder.reset(stmt.input.metadata->getBuilder(&st));
            st.check(&connection);
        }
        builder->setType(&st, unsigned(i), SQL_VARYING);
        builder->setLength(&st, unsigned(i), bytes);
        widened = true;
    }
    if (widened) {
        Firebird::IMessageMetadata *meta = builder->getMetadata(&st);
        st.check(&connection);
        m_wide.read(meta);
        layout = &m_wide;
    }
    // Sized and zeroed only now, as a widened column makes the message longer.
    m_buffer.assign(layout->length, 0);
    for (int i = 0; i < n; ++i)
        encode(layout->columns[size_t(i)], m_buffer.data(), values, i, &connection, tra);
    return layout->metadata;
}

} // namespace db::fb
