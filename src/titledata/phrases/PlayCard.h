#pragma once
// The phrase module in one include: the phrase record and its tags, the cloze builders, the
// phrase lists with the phrase line, the undoable list and the list queries. Code that needs one
// part includes that part's header.
#include "titledata/phrases/PlayCardCloze.h"
#include "titledata/phrases/PlayCardItem.h"
#include "titledata/phrases/PlayCardLine.h"
#include "titledata/phrases/PlayCardList.h"
#include "titledata/phrases/PlayCardMedia.h"
#include "titledata/phrases/PlayCardQueries.h"
#include "titledata/phrases/PlayCardTags.h"
#include "titledata/phrases/UndoPlayCardList.h"
