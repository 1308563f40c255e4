/*
 * Keeps csgPartner, which is a plain object number, valid when numbers change: after a load it is
 * rebuilt from the csgLink pairs, and before a deletion it is cleared or shifted.
 */
#include "modeller/edit/csg_links.h"

#include <unordered_map>

#include "modeller/core/scene_object.h"

void LinkCsgPartnersAfterLoad(int32_t n) {
    // Bases by their link, so a large merge is linked in one pass.
    std::unordered_map<int32_t, int32_t> baseByLink;
    for (int32_t i = n + 1; i <= ObjectCount; ++i) {
        const SceneObject& o = *ObjectTable[i];
        if (o.csgRole == CsgBase && o.csgLink != 0) baseByLink.emplace(o.csgLink, i);
    }
    for (int32_t j = n + 1; j <= ObjectCount; ++j) {
        SceneObject& o = *ObjectTable[j];
        // INT32_MIN has no positive counterpart, so negating it below would overflow. An operand
        // with link -7 looks up the base with link 7.
        if (o.csgLink == 0 || o.csgLink == INT32_MIN) continue;
        auto found = baseByLink.find(-o.csgLink);
        if (found != baseByLink.end() && found->second != j) o.csgPartner = found->second;
    }
}

void UnlinkCsgOnDelete(int32_t d) {
    // This pass must precede the shift: for d = 4, a partner 5 lowered to 4 would be mistaken for
    // an operand of d.
    if (ObjectTable[d]->csgRole == CsgBase)
        for (int32_t i = 1; i <= ObjectCount; ++i) {
            SceneObject& o = *ObjectTable[i];
            if (o.csgRole != CsgNone && o.csgPartner == d) {
                o.csgRole = CsgNone;
                o.csgPartner = 0;
                o.csgInverse = 0;
            }
        }
    for (int32_t i = 1; i <= ObjectCount; ++i) {
        SceneObject& o = *ObjectTable[i];
        if (o.csgRole != CsgNone && o.csgPartner > d) --o.csgPartner;
    }
}
