// Byte searches planted for the trail-byte check of src/ (tools/check-trail-bytes.py --planted):
// each line whose comment carries the upper-case word "planted" must be reported, every other
// line must pass. Not compiled.
void Planted(const AnsiString& s, const AnsiString& name, const char* b, const char* e)
{
  s.find('\\');                        // PLANTED: a backslash, the trail byte of ソ
  Pos("||", s);                        // PLANTED: a bar, the trail byte of ポ
  s.rfind("[", 3);                     // PLANTED
  s.find_first_of("/:\\");             // PLANTED: a set, any of its bytes counts
  std::strchr("TtYy", s[0]);           // PLANTED
  std::count(b, e, 'o');               // PLANTED
  std::replace(s.begin(), s.end(), '\\', '/');  // PLANTED
  if (name.back() == ']')              // PLANTED: the last byte may be a trail byte
    return;
  s.find('\x5c');                      // PLANTED
  if (s[s.size() - 1] != '|')           // PLANTED
    return;
  if (s[s.size() - 2] == '|')           // PLANTED: the last but one byte may be a trail byte
    return;
  if (text[text.size() - 2] == 0x81)    // PLANTED: メ = 83 81
    return;
  if (s[i - 1] == '\\')                 // PLANTED: the byte before a position
    return;
  if ('@' != s[pos - 1])                // PLANTED
    return;
  if (i == 0 || !IsLeadByte(s[i - 1]))  // PLANTED: ン = 83 93, its trail byte looks like a lead byte
    return;
  if (s[i - 1] == ' ' || s[i - 1] == '\r')
    return;
  if (s[s.size() - 2] == '\n')
    return;
  if (name[i - 1] == '\\')  // char start: LastDelimiter's position
    return;
  IsLeadByte(s[i]);
  s.find("\\\\server");               // PLANTED
  s.find('=');
  s.find("\r\n");
  s.find("=a");
  s.find_first_of("/:");
  AnsiPos("\\", s);
  s.find("ソ");
  s.find('_');  // ascii: the marker lets an ASCII-only text through
  name.back() == '/';
}
