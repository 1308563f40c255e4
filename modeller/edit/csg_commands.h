// The CSG menu: set and remove operations, hide and show operands, invert.
// Relations are one level deep: a base (CsgBase) and operands that name it
// in csgPartner with their operation as csgRole. modeller/edit/csg_links.h
// keeps partner numbers right through loading and deletion.
#pragma once
#include <cstdint>

// Operation 2 union, 3 intersection, 4 difference, 5 merge: pick the base,
// then the operand (or click once for every selected visible object);
// 0 removes the operation of the picked operand (or of the selection).
// False when cancelled or refused.
bool SetCsgOperation(int operation);
// 1 shows every hidden object that has a partner; 0 hides the picked
// operand (or every selected visible one).
void ShowHideCsgObjects(int show);
// Loops on picks: inverts the operand's inverse flag (or the selection's).
void ToggleCsgInverse();

// The relation itself, without interaction: the base becomes CsgBase (and
// leaves any group it was an operand of), the operand takes the role and
// the base as partner; operation 0 clears the operand's role and partner.
// Refused (0) for an object paired with itself and for an operand that is
// the base of other objects; 1 done.
int LinkCsgOperand(int32_t base, int32_t operand, int operation);
// Operands that name `base`.
int CountCsgOperands(int32_t base);
