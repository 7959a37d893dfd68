#pragma once
// The "BDC1" compressed format of the system's data files, and the string list stored in it.
//
// TDeltaCode is a static rank code: each byte value is replaced by its rank in a frequency table
// kept in the image, written as a 2-bit class prefix and an offset of the class's width. It knows
// nothing of lines; TCompressStringList stores its text (lines ending in CR LF) through it.
#include "platform/classes/Object.h"
#include "platform/classes/StringList.h"
#include "platform/text/AnsiString.h"

#include <cstddef>
#include <cstdint>
#include <string>

class TMemoryStream;

class TDeltaCode : public TObject {
public:
  struct TSymbol {
    std::uint8_t Value = 0;  // byte value of the entry (of rank i after ranking)
    std::int32_t Count = 0;  // how often Value occurs in the plain data
    std::uint8_t Rank = 0;   // rank of byte value i (not of Value: ranks stay in place)
  };

  TDeltaCode();
  ~TDeltaCode() override;
  TDeltaCode(const TDeltaCode&) = delete;
  TDeltaCode& operator=(const TDeltaCode&) = delete;

  // Encode codes the whole of PlainStream into CodedStream; Decode decodes CodedStream into
  // PlainStream (its position is left at the end) and sets ErrorText when the image is not good.
  bool Encode();
  bool Decode();

  // The same on plain buffers, for callers that hold the bytes already. They set the symbol
  // table, the widths and ErrorText as Encode and Decode do. On a failed decoding `plain` holds
  // the bytes decoded before the image gave out.
  bool EncodeBytes(const char* plain, std::size_t size, std::string& coded);
  bool DecodeBytes(const char* coded, std::size_t size, std::string& plain);

  // Counts the bytes, sorts the table by count and assigns ranks and the widths.
  void Analyse(const char* plain, std::size_t size);
  void Reset();

  TSymbol Symbols[256];
  std::uint16_t MaxRank = 0;
  std::uint8_t PrefixWidth = 2;
  std::uint8_t Widths[4] = {1, 3, 5, 6};
  std::uint8_t LastRanks[3] = {1, 9, 41};

  TMemoryStream* PlainStream = nullptr;
  TMemoryStream* CodedStream = nullptr;
  AnsiString ErrorText;

private:
  void SortSymbols(int l, int r);
};

// A string list whose file form is a "BDC1" image of its text.
class TCompressStringList : public TStringList {
public:
  // Loads a "BDC1" file. A missing file is reported in a message box and leaves the list alone;
  // a file that does not decode leaves it alone silently.
  void LoadFromFile(const AnsiString& fileName) override;
  // 0 when written; 1 when the name is empty, its folder cannot be made or the text cannot be
  // coded; otherwise the system's error code of the failed write. The file is replaced whole:
  // a failed save leaves the old file as it was.
  int SaveToFile(const AnsiString& fileName);
  // Saves and gives the file back the modification time it had before.
  void SaveToFileKeepDate(const AnsiString& fileName);
};
