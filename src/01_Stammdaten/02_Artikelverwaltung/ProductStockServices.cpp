/*
 * Keeps one function-local static slot per stock service, created empty on first use, and returns
 * references to it.
 */
#include "ProductStockServices.h"

namespace ferolt::products {

ProduktBestandsInformationen &produktBestandsInformationen()
{
    static ProduktBestandsInformationen f;
    return f;
}

ProduktLagerwert &produktLagerwert()
{
    static ProduktLagerwert f;
    return f;
}

ProduktWarenbuchung &produktWarenbuchung()
{
    static ProduktWarenbuchung w;
    return w;
}

} // namespace ferolt::products
