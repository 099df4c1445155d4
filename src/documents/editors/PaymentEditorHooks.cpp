#include "PaymentEditorHooks.h"

namespace ferolt::documents {

PaymentEditorHooks &paymentEditorHooks()
{
    static PaymentEditorHooks hooks;
    return hooks;
}

} // namespace ferolt::documents
