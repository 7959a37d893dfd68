#pragma once
// The named fields of a picture: each field is a set of closed polygons (a stroke list in picture
// pixels) with a property text of "name=value" lines whose "Name" line names it. The fields of one
// picture are stored beside it in a picture-field file (".ifp"), all integers int32 little-endian:
//   0 total size, 4 picture-name offset (36), 8 header size, 12 record count,
//   16 "ImageField01" padded, 36 picture file name (no folder) padded, then one record per field:
//   field number (1-based), stream size n, n bytes of stroke stream, block size m, m bytes of
//   padded property text.
// A padded string is its characters and 5 to 8 zero bytes up to the next multiple of 4; the writer
// puts 8 zeros after every string before stepping back, so up to 3 zeros may trail the last one.
#include "foundation/pictures/PointLists.h"
#include "platform/classes/Object.h"
#include "platform/text/AnsiString.h"

#include <memory>
#include <string>
#include <vector>

extern const char* const ImageFieldSignature;  // "ImageField01"

class TFieldCard : public TPersistent {
public:
  TFieldCard();
  ~TFieldCard() override;
  TPolyPointList* Strokes() const { return strokes_.get(); }
  // Lines of name=value, CR LF after each.
  AnsiString PropertyText;

private:
  std::unique_ptr<TPolyPointList> strokes_;
};

class TFieldList : public TPersistent {
public:
  TFieldList();
  ~TFieldList() override;

  int Count() const { return static_cast<int>(cards_.size()); }
  TFieldCard* Items(int index) const;  // nullptr outside the list
  bool Modified() const { return modified_; }
  void SetModified(bool flag) { modified_ = flag; }

  // A new card with a copy of the strokes, named "Name=レイヤー n" after the new count.
  TFieldCard* Add(const TPolyPointList& strokes);
  void Delete(int index);  // out of range: nothing
  void Move(int curIndex, int newIndex);
  void Clear();  // Delete of every card, the last first

  // Reads a picture-field file made for the picture pictureFile (its name without folder is
  // compared without case). False when the file is missing or damaged; reason then holds the
  // message part for a refused file (wrong length, other picture, other version), empty for one
  // that ends early (the fields read so far stay). Clears the modified flag on success.
  bool LoadFromFile(const AnsiString& fileName, const AnsiString& pictureFile, AnsiString& reason);
  // The file's bytes for the picture (name without folder).
  std::string SaveToBytes(const AnsiString& pictureFile) const;
  // Writes the file for the picture. The old file is replaced in one step (its attributes cleared
  // first), so a failure keeps it whole; when it exists and cannot be replaced, a plain message
  // "書き換えに失敗しました" with the file name. True when written.
  bool SaveToFile(const AnsiString& fileName, const AnsiString& pictureFile) const;

private:
  std::vector<std::unique_ptr<TFieldCard>> cards_;
  bool modified_ = false;
};

// The polygons of field index (0-based) of the file, for that picture; silent on every failure,
// leaving the list unchanged.
void ReadFieldPolygons(const AnsiString& pictureFile, const AnsiString& fieldFile, int index,
                       TPolyPointList* list);

// The value of the "Name" line of a property text, and the text with that line replaced (or
// added) as "Name=" and the name, the other lines kept.
AnsiString FieldNameOf(const AnsiString& propertyText);
AnsiString WithFieldName(const AnsiString& propertyText, const AnsiString& name);
