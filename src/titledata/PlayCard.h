#pragma once
// The phrase module in one include: the phrase record and its tags, the cloze builders, the
// phrase lists with the phrase line, the undoable list and the list queries. Code that needs one
// part includes that part's header.
#include "titledata/PlayCardCloze.h"
#include "titledata/PlayCardItem.h"
#include "titledata/PlayCardLine.h"
#include "titledata/PlayCardList.h"
#include "titledata/PlayCardMedia.h"
#include "titledata/PlayCardQueries.h"
#include "titledata/PlayCardTags.h"
#include "titledata/UndoPlayCardList.h"
