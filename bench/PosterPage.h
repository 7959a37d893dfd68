#pragma once
// What the poster benches share: a poster page host as the board sets one up (form, poster panel,
// material box below it, image layer, card layer over the poster and the page set), and the
// processor time the benches measure with.
#include "dialogue/poster/InOutImages.h"
#include "dialogue/poster/PosterCards.h"
#include "dialogue/poster/PosterSheets.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Forms.h"
#include "platform/ui/ScrollBox.h"

#include <ctime>
#include <memory>

// This thread's processor time in milliseconds, which other processes on a busy machine do not
// stretch.
inline double CpuMs()
{
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A poster of Width x Height on a form of FormWidth x FormHeight, the material box of 120 pixels
// under it.
struct TBenchPosterPage {
  std::unique_ptr<TForm> form;
  TPanel* poster = nullptr;
  std::unique_ptr<TInOutImages> layer;
  TPoster* cards = nullptr;
  TPosterSheets sheets;
  TBenchPosterPage(int FormWidth, int FormHeight, int Width, int Height)
  {
    form = std::make_unique<TForm>(nullptr);
    form->SetBounds(0, 0, FormWidth, FormHeight);
    poster = new TPanel(form.get());
    poster->SetParent(form.get());
    poster->SetBounds(0, 0, Width, Height);
    auto* box = new TScrollBox(form.get());
    box->SetParent(form.get());
    box->SetBounds(0, Height, Width, 120);
    layer = std::make_unique<TInOutImages>();
    layer->SetPoster(poster);
    layer->SetMaterialBox(box);
    cards = new TPoster(form.get());
    cards->SetParent(form.get());
    cards->SetBounds(0, 0, Width, Height);
    sheets.AddSheet(cards, layer.get());
  }
  ~TBenchPosterPage() { layer.reset(); }
  TBenchPosterPage(const TBenchPosterPage&) = delete;
  TBenchPosterPage& operator=(const TBenchPosterPage&) = delete;
};
