#pragma once
// The hits of a search across titles: each hit is one phrase found in a title of a disc, kept as
// its phrase line with where it came from. A hit-list file holds one hit line per hit (eleven
// comma-text fields) in the compressed format.
#include "platform/classes/Object.h"
#include "platform/text/AnsiString.h"

#include <cstdint>
#include <memory>
#include <vector>

// Bits of TSearchedCardItem::SearchFlags, written as "W" and "C".
constexpr std::uint8_t sfWord = 1;
constexpr std::uint8_t sfCase = 2;

struct TSearchedCardItem {
  AnsiString CardLine;
  AnsiString SearchWords;
  AnsiString Caption;
  AnsiString VolSerialNum;
  AnsiString DataFile;
  AnsiString MediaFile;
  AnsiString TitleFile;
  std::uint8_t MediaType = 0;
  std::uint8_t SearchFlags = 0;
  float MillPerFrame = 0;
  std::int32_t CardIndex = 0;
};

AnsiString HitToLine(const TSearchedCardItem& hit);
// False, with the hit unchanged, when the line is not a hit line.
bool LineToHit(const AnsiString& line, TSearchedCardItem& hit);
AnsiString SearchFlagsToText(std::uint8_t flags);
std::uint8_t TextToSearchFlags(const AnsiString& text);

class TSearchedCards : public TPersistent {
public:
  ~TSearchedCards() override;

  int Add(const AnsiString& cardLine, const AnsiString& searchWords, const AnsiString& caption,
          const AnsiString& volSerialNum, const AnsiString& dataFile, const AnsiString& mediaFile,
          const AnsiString& titleFile, int cardIndex, std::uint8_t mediaType,
          std::uint8_t searchFlags, float millPerFrame);
  int AddItem(const TSearchedCardItem& hit);
  void Clear();
  int Count() const { return static_cast<int>(items_.size()); }
  TSearchedCardItem* Items(int index) const;  // none out of range
  void AssignCards(const TSearchedCards& source);

  AnsiString GetText() const;
  void SetText(const AnsiString& text);
  void AppendText(const AnsiString& text);
  // A missing file changes nothing; a file that cannot be decoded empties the list. SaveToFile
  // replaces the file atomically, a damaged one included; false when the file could not be
  // written (an older file of that name then stays as it was).
  void LoadFromFile(const AnsiString& fileName);
  bool SaveToFile(const AnsiString& fileName);
  const AnsiString& FileName() const { return fileName_; }
  void SetFileName(const AnsiString& name) { fileName_ = name; }

  // "place/title(number)": the disc folder below "vcd", the title's display name, the phrase number.
  AnsiString GetHitLocation(int index) const;

  AnsiString GetCardLine(int index) const;
  AnsiString GetSearchWords(int index) const;
  AnsiString GetCaption(int index) const;
  void SetCaption(int index, const AnsiString& caption);
  AnsiString GetVolSerialNum(int index) const;
  AnsiString GetDataFile(int index) const;
  AnsiString GetMediaFile(int index) const;
  AnsiString GetTitleFile(int index) const;
  std::uint8_t GetMediaType(int index) const;
  std::uint8_t GetSearchFlags(int index) const;
  float GetMillPerFrame(int index) const;
  int GetCardIndex(int index) const;

private:
  std::vector<std::unique_ptr<TSearchedCardItem>> items_;
  AnsiString fileName_;
};

// The VolFileTitle header value of a title file; empty when the file is missing or has none.
AnsiString ReadVolFileTitle(const AnsiString& fileName);
