// The exported members of the table control: records with an attribute byte, a number and a data
// object each, the selected cell, the length limit and the internal clipboard.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

struct TableLinkedData;

// What an index outside an array raises.
class CInvalidArgException : public std::invalid_argument {
 public:
  CInvalidArgException() : std::invalid_argument("invalid argument") {}
};

template <class T>
class TableArray {
 public:
  int GetSize() const { return int(m_items.size()); }
  void SetSize(int n) { m_items.resize(size_t(n)); }
  T& ElementAt(int i) {
    if (i < 0 || i >= GetSize()) throw CInvalidArgException();
    return m_items[size_t(i)];
  }

 private:
  std::vector<T> m_items;
};

class CTableCtrl {
 public:
  virtual ~CTableCtrl() = default;
  int ClipboardIsEmpty() const;
  virtual int CanMove(int, int, int);
  void SetDefaultRecordImage(int image);
  void SetRecordAttributes(int record, unsigned char attributes);
  unsigned char GetRecordAttributes(int record);
  void SetRecordLinkedData(int record, uint32_t data, TableLinkedData* large);
  uint32_t GetRecordLinkedData(int record);
  TableLinkedData* GetRecordLinkedLargeData(int record);
  void SetLengthLimit(int limit);
  unsigned GetLengthLimit() const;
  void GetSelectedCell(int& row, int& column) const;
  virtual void Finish();

  int m_defaultRecordImage = -1;
  unsigned m_lengthLimit = 0;
  TableArray<unsigned char> m_recordAttributes;
  TableArray<uint32_t> m_recordLinkedData;
  TableArray<TableLinkedData*> m_recordLargeData;
  int m_selectedRow = -1, m_selectedColumn = -1;
  void* m_clipboard = nullptr;
};

// The module's exports of the members, called with the table as first argument; the decorated
// member names of the class reach them through the registry's aliases (registered by KYRInit).
void RegisterTableCtrlAliases(void* module);
