// Keeping CSG partner numbers right when objects are loaded or deleted.
#pragma once
#include <cstdint>

// Relinks the objects loaded after object n: every object above n whose
// csgLink is the negative of a base's csgLink (both above n) gets that base
// as partner.
void LinkCsgPartnersAfterLoad(int32_t n);

// Before object d is deleted: when d is a base its operands lose role,
// partner and inverse; every partner above d is lowered by one.
void UnlinkCsgOnDelete(int32_t d);
