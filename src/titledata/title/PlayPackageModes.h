#pragma once
// Which list of a title a usage mode works on, and whether a phrase or a whole title can serve it.
#include "foundation/data/Consts.h"

class TPlayCardList;
class TPlayPackage;
struct TPlayCardItem;

// VirtualTracks for umSaiteki, KHSCards for umKuhSantaku, KHGCards for umGojunBlock, else Cards.
TPlayCardList& CardListForMode(TPlayPackage& package, TUsingMode mode);
const TPlayCardList& CardListForMode(const TPlayPackage& package, TUsingMode mode);

// True for every mode that sets no condition.
bool IsCardUsableFor(TUsingMode mode, const TPlayCardItem& card);
bool IsPackageUsableFor(TUsingMode mode, const TPlayPackage& package);
// Whether an exercise of the mode finds anything at all to ask in the title: some item of the
// mode's list serves it. Looser than IsPackageUsableFor, which also asks for enough of them.
bool PackageHasItemsFor(TUsingMode mode, const TPlayPackage& package);
