/*
 * Copies a pen's or brush's settings from another of its own kind, then raises one change notice;
 * OnChange stays the target's own, and other sources go to TPersistent.
 */
#include "platform/gfx/PenBrush.h"

void TPen::Assign(const TPersistent& source)
{
  if (const TPen* p = dynamic_cast<const TPen*>(&source)) {
    color_ = p->color_;
    width_ = p->width_;
    style_ = p->style_;
    mode_ = p->mode_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}

void TBrush::Assign(const TPersistent& source)
{
  if (const TBrush* b = dynamic_cast<const TBrush*>(&source)) {
    color_ = b->color_;
    style_ = b->style_;
    Changed();
    return;
  }
  TPersistent::Assign(source);
}
