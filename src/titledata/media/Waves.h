#pragma once
// The learner's voice beside the model voice: TDispWave holds one WAV file's display state (its
// format, the part in view, the selection and its history) and draws the waveform and the
// spectrum on two pictures; TReadWave reads the samples block by block, one block per picture
// column. All times are milliseconds from the start of the sound data.
#include "foundation/data/D2IntegerList.h"
#include "platform/classes/Object.h"
#include "platform/media/MediaTypes.h"
#include "platform/text/AnsiString.h"
#include "titledata/media/FFT.h"

#include <cstdint>
#include <memory>
#include <vector>

class TBitmap;
class TCanvas;
class TFileStream;

// A picture the wave display draws on: the bitmap of an image control, as large as the control,
// and where the control stands in its parent (a picture moved left shows its right part).
class TWaveImage : public TObject {
public:
  TWaveImage();
  ~TWaveImage() override;
  TBitmap* Bitmap() { return bitmap_.get(); }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const;
  int Height() const;
  int ClientWidth() const { return Width(); }
  void SetBounds(int left, int top, int width, int height);
  // After each drawing pass, so that the control can show the new picture.
  TNotifyEvent OnChange;
  void Changed()
  {
    if (OnChange)
      OnChange(this);
  }

private:
  std::unique_ptr<TBitmap> bitmap_;
  int left_ = 0;
  int top_ = 0;
};

class TDispWave : public TObject {
public:
  TDispWave();
  ~TDispWave() override;
  TDispWave(const TDispWave&) = delete;
  TDispWave& operator=(const TDispWave&) = delete;

  void LoadFromFile(const AnsiString& name);
  virtual void SetSelection(int start, int end);
  void SetViewStart(int ms);
  void SetViewEnd(int ms);
  void SetMargin(int ms) { margin_ = ms; }
  int Margin() const { return margin_; }
  // A control standing on the wave picture's top left corner (its play button): the text lines
  // that would reach under it start right of it.
  void SetCornerKept(int width, int height)
  {
    cornerWidth_ = width;
    cornerHeight_ = height;
  }
  void SetShowCenterLine(bool v) { showCenterLine_ = v; }
  bool ShowCenterLine() const { return showCenterLine_; }
  void SetShowFreqImage(bool v) { showFreqImage_ = v; }
  bool ShowFreqImage() const { return showFreqImage_; }
  void SetTopFrequency(int hz) { topFrequency_ = hz; }
  int TopFrequency() const { return topFrequency_; }
  void SetNegativeSpectrum(bool v);
  bool NegativeSpectrum() const { return negative_; }
  void BeginUpdate() { ++updateCount_; }
  void EndUpdate() { --updateCount_; }
  void Redraw();
  void Clear();
  // The stored selection alone, nothing drawn: the next SetSelection then lays everything out.
  void StoreSelection(int start, int end)
  {
    selStart_ = start;
    selEnd_ = end;
  }
  // Forgets the file name and keeps the pictures, so that a file rewritten under the same name
  // loads again.
  void ForgetFile() { fileName_.clear(); }
  int XOfMs(int ms) const;
  int MsAtX(int x) const;
  int ByteOffsetOfMs(int ms) const;

  void SetImages(TWaveImage* wave, TWaveImage* spectrum)
  {
    waveImage_ = wave;
    freqImage_ = spectrum;
  }
  TWaveImage* WaveImage() const { return waveImage_; }
  TWaveImage* FreqImage() const { return freqImage_; }
  void SetReferenceWave(TDispWave* wave) { refWave_ = wave; }
  void SetMatchReference(bool v) { matchRef_ = v; }

  const AnsiString& FileName() const { return fileName_; }
  int SelStart() const { return selStart_; }
  int SelEnd() const { return selEnd_; }
  int ViewStart() const { return viewStart_; }
  int ViewEnd() const { return viewEnd_; }
  int ViewStartByte() const { return viewStartByte_; }
  int ViewEndByte() const { return viewEndByte_; }
  int Length() const { return length_; }
  int DataSize() const { return dataSize_; }
  int DataOffset() const { return dataOffset_; }
  int FileSize() const { return fileSize_; }
  int FFTSize() const { return fftSize_; }
  const TWaveFormat& Format() const { return format_; }
  TD2IntegerList& History() { return history_; }
  const std::vector<int>& SpectrumValues() const { return spectrum_; }
  // How many times the spectrum was computed (it is reused while nothing it shows changed).
  int SpectrumComputations() const { return spectrumRuns_; }

  void DrawWave();
  void DrawSpectrum();

private:
  friend class TReadWave;
  void DrawTicks(TCanvas* canvas, int width, int height);
  int VisibleLeft(const TWaveImage* image) const;

  TD2IntegerList history_;
  int viewEnd_ = 0;
  int viewStart_ = 0;
  AnsiString fileName_;
  int viewEndByte_ = 0;
  int viewStartByte_ = 0;
  int margin_ = 2000;
  int cornerWidth_ = 0;
  int cornerHeight_ = 0;
  int selStart_ = 0;
  int selEnd_ = 0;
  bool showCenterLine_ = true;
  int topFrequency_ = 8000;
  bool showFreqImage_ = false;
  bool negative_ = false;
  int updateCount_ = 0;
  TDispWave* refWave_ = nullptr;
  bool matchRef_ = false;
  std::vector<int> spectrum_;
  TFFTTable sinTable_;
  TFFTTable cosTable_;
  int tableSize_ = 0;
  TWaveImage* waveImage_ = nullptr;
  TWaveImage* freqImage_ = nullptr;
  int fileSize_ = 0;
  TWaveFormat format_;
  int fftSize_ = 0;
  int dataSize_ = 0;
  int length_ = 0;
  int dataOffset_ = 0;
  int spectrumRuns_ = 0;
  // What the spectrum values were last computed for: they are reused only for the same file,
  // view, picture size and top frequency.
  struct SpectrumKey {
    AnsiString File;
    int ViewStart = -1, ViewEnd = -1, Width = -1, Height = -1, TopFrequency = -1;
    bool operator==(const SpectrumKey& o) const
    {
      return File == o.File && ViewStart == o.ViewStart && ViewEnd == o.ViewEnd &&
             Width == o.Width && Height == o.Height && TopFrequency == o.TopFrequency;
    }
  } spectrumKey_;
};

// Reads the samples of a TDispWave's file for one drawing pass. A sample is one block of the
// file's block alignment (the first channel of a multi-channel file); 4-bit data gives two values
// per byte. Blocks hold at most kMaxBlock samples, whatever the sample size.
class TReadWave {
public:
  static constexpr int kMaxBlock = 8194;

  explicit TReadWave(TDispWave& wave);
  ~TReadWave();
  bool Opened() const { return file_ != nullptr; }
  // N samples per block, S samples from one block to the next, M magnitudes per spectrum block.
  void SetBlock(int n, int s, int m);
  void SetStart(int ms);
  void SetEnd(int ms);
  bool Fill();
  bool BlockAverages(int& positive, int& negative);
  bool SpectrumBlock(int* magnitudes, const TFFTTable& cosTable, const TFFTTable& sinTable);

private:
  bool Ensure();
  int Unit() const;
  int Sample(int index) const;

  TDispWave& wave_;
  std::unique_ptr<TFileStream> file_;
  int n_ = 1;
  int s_ = 1;
  int m_ = 0;
  int inBuffer_ = 0;
  int readIndex_ = 0;
  std::int64_t endPos_ = 0;
  std::vector<std::uint8_t> buffer_;
};
