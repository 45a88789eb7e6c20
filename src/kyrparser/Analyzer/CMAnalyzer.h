// CMAnalyzer, the base interpreter of the part-script language, and its optional observer.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "kygel/KyGePoint3d.h"
#include "kygel/KyGeVector3d.h"
#include "BuiltinTable.h"
#include "ParserHost.h"
#include "kyrparser/NamedParserVal.h"
#include "kyrparser/ParserVal.h"
#include "ScriptReader.h"
#include "kyrcore/kyrarray.h"

// Token codes; the part interpreter and its function library read the same codes.
enum : int32_t {
  tkFunction = 0,
  tkName = 1,
  tkString = 2,
  tkNumber = 3,
  tkIf = 6,
  tkElse = 7,
  tkEndif = 8,
  tkEnd = 9,
  tkGreaterEqual = 10,
  tkLessEqual = 11,
  tkEqual = 12,
  tkAssign = 13,
  tkNotEqual = 14,
  tkWhile = 15,
  tkEndwhile = 16,
  tkEndOfStatement = 59,
  tkReturn = 127,
};

// One record of the block cache.
struct byteCode {
  int32_t kind = 0;  // 1 brace block, 2 user function, 0 line-mode conditional
  int64_t key = 0;
  bool hasElse = false;
  wchar_t name[50] = {};
  int64_t elsePos = 0;
  int64_t endPos = 0;
};
using byteCodeArray = KyrArray<byteCode>;
using KyrStringWArray = KyrArray<KyrStringW>;

class IAnalyzerListener {
 public:
  virtual ~IAnalyzerListener() = default;
  virtual void OnValueRead(const wchar_t* name, const ParserVal& value, const wchar_t* member) {
    (void)name, (void)value, (void)member;
  }
  virtual void OnValueWritten(const wchar_t* name, int code, const ParserVal& value) {
    (void)name, (void)code, (void)value;
  }
  virtual void OnError(const wchar_t* message, int position) { (void)message, (void)position; }
};

// The module's process-wide script failure flag.
void SetScriptFailure();
// The name the module entry gives the same mark.
inline void SetScriptFailed() { SetScriptFailure(); }
void ResetScriptFailure();
int GetScriptFailure();

// Switched on for a while by standard-part code: points, vectors and planes are not assigned.
extern bool gbNoGeometryAssign;

// Hashes wide texts for lookups by view without building a string.
struct KyrWideHash {
  using is_transparent = void;
  size_t operator()(std::wstring_view s) const { return std::hash<std::wstring_view>()(s); }
};
template <class V>
using KyrWideMap = std::unordered_map<std::wstring, V, KyrWideHash, std::equal_to<>>;

class CMAnalyzer {
 public:
  CMAnalyzer();
  virtual ~CMAnalyzer();
  CMAnalyzer(const CMAnalyzer&) = delete;
  CMAnalyzer& operator=(const CMAnalyzer&) = delete;

  // ---- the five overridable operations ----
  // A name that is no variable, user function, global or built-in function.
  virtual void UnknownName(ParserVal& out, const wchar_t* name);
  virtual void InitVariables();
  // Command line, then "Position - ..." when the position lies in the text, then the listener.
  // -1 prints the message alone; -2 means the current position.
  virtual void ReportError(const wchar_t* message, int64_t position);
  virtual bool GetAppParameter(ParserVal& value, int number);

  // ---- variables ----
  ParserVal SetValue(const wchar_t* name, const ParserVal& value);
  void SetDouble(const wchar_t* name, double number);
  void SetString(const wchar_t* name, const wchar_t* text);
  void SetVector(const wchar_t* name, const KyGeVector3d& vector);
  void SetPoint(const wchar_t* name, const KyGePoint3d& point);
  void SetVariables(const NamedParserValArray& values);
  void CopyVariablesTo(CMAnalyzer& target) const;
  ParserVal GetValue(const wchar_t* name) const;
  double GetDouble(const wchar_t* name) const;
  KyrStringW GetString(const wchar_t* name) const;
  KyGePoint3d GetPoint(const wchar_t* name) const;
  KyGeVector3d GetVector(const wchar_t* name) const;
  void ResetVariables();
  // The stored value of exactly this key, or null.
  const ParserVal* FindVariable(std::wstring_view key) const;

  // ---- process-wide globals ----
  static void DefineConstant(const wchar_t* name, double number);
  static void DefineStringConstant(const wchar_t* name, const wchar_t* text);
  static void DefineGlobal(const wchar_t* name, const ParserVal& value);
  static ParserVal GetGlobal(const wchar_t* name);
  // Built-in function id of a name (any case), or -1.
  static int BuiltinId(const wchar_t* name);
  static const wchar_t* BuiltinName(int id);

  // ---- running ----
  bool Run(const wchar_t* text);
  bool RunNested(const wchar_t* text);
  bool IsRunning() const { return m_pReader != nullptr; }
  bool IsBusy() const { return m_bBusy; }

  // ---- lexer ----
  // Plain tokens, numbers and names kept from an earlier read come straight from their entry; the
  // rest take the full path.
  int32_t NextToken() {
    KyrLexed* const t = m_pReader && !m_bAbort ? m_pReader->Lexed(m_pReader->Tell(), m_nMode != 2) : nullptr;
    if (!t || m_stepLimit > 0 || t->kind == KyrLexed::kText) return NextTokenKept(t);
    if (t->kind == KyrLexed::kNumber) m_tokenValue.SetNumber(t->number);
    if (t->kind == KyrLexed::kName) {
      const size_t n = t->name.size();
      for (size_t i = 0; i < n; ++i) m_name[i] = t->name[i];
      m_name[n] = 0;
    }
    m_pReader->Seek(t->end);
    m_pCurLexed = t;
    return m_token = t->token;
  }
  void SkipComment();
  bool CollectNames(const wchar_t* text, KyrStringWArray& names, bool withStrings);
  static void FilterNames(KyrStringWArray& names);

  // ---- expressions ----
  void Condition(ParserVal& out);
  void Sum(ParserVal& out);
  void Product(ParserVal& out);
  void Primary(ParserVal& out);
  void NamePrimary(ParserVal& out);
  bool MemberPrimary(ParserVal& out, const wchar_t* name);
  void SumLevel(ParserVal& out);
  void ProductLevel(ParserVal& out);
  // What follows the first operand of a level, when an operator of the level does.
  void ConditionRest(ParserVal& left);
  void SumRest(ParserVal& left);
  void ProductRest(ParserVal& left);
  void CallFunction(ParserVal& out, const wchar_t* name);
  static ParserVal GetMember(const ParserVal& value, const wchar_t* member);
  static void SetMember(ParserVal& target, const wchar_t* member, const ParserVal& value);

  // ---- control flow and the block cache ----
  void ExecuteBlock();
  void SkipTo(int32_t token);
  void SkipStatement();
  bool SaveByteCode(byteCodeArray& out) const;
  bool LoadByteCode(const byteCodeArray& records);
  bool ByteCodeChanged() const { return m_bByteCodeChanged; }

  // ---- settings of the driving code ----
  void SetListener(IAnalyzerListener* listener) { m_pListener = listener; }
  IAnalyzerListener* GetListener() const { return m_pListener; }
  void SetMode(int32_t mode) { m_nMode = mode; }
  int32_t GetMode() const { return m_nMode; }
  void SetKeyPrefix(const wchar_t* prefix) { m_keyPrefix = prefix; }
  void SetNamePrefix(const wchar_t* prefix) { m_namePrefix = prefix; }
  const KyrStringW& GetNamePrefix() const { return m_namePrefix; }
  void SetChangeMask(uint32_t mask) { m_changeMask = mask; }
  KyrStringWArray& ChangeList() { return m_changeList; }
  // Selective mode: section markers of other objects suppress assignments.
  void SelectScriptObject(bool selective, const wchar_t* objectName);
  // A bound on the tokens one run may read (0: none); exceeding it ends the run with a report.
  void SetStepLimit(int64_t tokens) { m_stepLimit = tokens; }
  int32_t CurrentToken() const { return m_token; }
  const wchar_t* NameBuffer() const { return m_name; }
  const ParserVal& TokenValue() const { return m_tokenValue; }

  // Nesting of expressions, blocks and user-function calls that one run may reach.
  static constexpr int kMaxDepth = 256;

 protected:
  // A parameter found (or not, kEmpty) as the value: a text that reads as a number gives the number.
  bool TakeAppParameter(ParserVal& value, int number, const KyrParamValue& param);

  // ---- built-in functions ----
  // The entry of an id, or null.
  static const KyrBuiltin* BuiltinEntry(int id);
  // Reads the arguments of the function id as its style says and runs its handler.
  void CallBuiltin(ParserVal& out, int id);
  // The Scalar styles: the operand read, checked to be a number, and mapped by the handler.
  void CallScalarBuiltin(ParserVal& out, const KyrBuiltin& builtin);
  // One handler per function (Builtins.def): a number handler maps the number read to the result;
  // a value handler reads its arguments and leaves the result in out, which it finds unknown.
#define KYR_BUILTIN(id, name, style, handler) KyrBuiltinFn<KyrCallStyle::style> handler;
#include "Builtins.def"
  // Typed argument readers: one Condition, checked; the name and number serve the messages only.
  double ReadNumberArg(const wchar_t* func, int n);
  KyGePoint3d ReadPointArg(const wchar_t* func, int n);
  KyGeVector3d ReadVectorArg(const wchar_t* func, int n);
  KyrStringW ReadTextArg(const wchar_t* func, int n);
  void ReportArgError(const wchar_t* func, int n, const wchar_t* suffix);
  // The arguments of Point and Vector: true for "x, y, z", else false with the one value in first
  // (unknown when there is none).
  bool ReadCoordinates(const wchar_t* func, ParserVal& first, KyGeVector3d& xyz);
  // "(u, w[, reference])": the angle from u to w about the reference (z), in radians.
  double ReadVectorAngle(const wchar_t* func, bool withReference);
  // "(a, plane, d)" of the projections; true when a is a point or plane, the plane has a normal and
  // both points are finite.
  bool ReadProjection(const wchar_t* func, ParserVal& a, ParserVal& b, double& d);
  // Passes surplus arguments up to the closing parenthesis, then reads the token after it.
  void SkipToCloseParen();
  void SkipToCloseParenOnly();

  // ---- statements ----
  void FunctionDefinition(ParserVal& out);
  void CallUserFunction(ParserVal& out, int64_t position);
  void IfStatement(ParserVal& out);
  void WhileStatement(ParserVal& out);
  void StatementLoop();
  // One token read from the text; steps counts the tokens read, cacheable is cleared when the
  // result depends on more than the text (evaluated indexes, reported errors).
  int32_t LexToken(int32_t& steps, bool& cacheable);
  // A value of the scratch stack for the hot paths: taken on entry, given back on exit, neither built nor
  // freed in between. It holds what its last user left: every user writes it whole before reading.
  class Scratch {
   public:
    explicit Scratch(CMAnalyzer& a) : m_owner(a) {
      if (a.m_scratchTop == a.m_scratch.size()) a.m_scratch.emplace_back();
      m_value = &a.m_scratch[a.m_scratchTop++];
    }
    ~Scratch() { --m_owner.m_scratchTop; }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ParserVal& operator*() const { return *m_value; }
    ParserVal* operator->() const { return m_value; }

   private:
    CMAnalyzer& m_owner;
    ParserVal* m_value;
  };
  // What a name resolved to stays so while no variable, user function or global is added.
  KyrResolution Resolution() const {
    return {m_variableEpoch, uint32_t(m_variables.size()), uint32_t(m_userFunctions.size()), GlobalsGeneration()};
  }
  static uint32_t GlobalsGeneration() { return s_globalsGeneration; }

  // The kept entry of the current token, or null when it was not kept or the token was set by hand.
  KyrLexed* CurrentLexed() const {
    return m_pCurLexed && m_pCurLexed->token == m_token && m_pCurLexed->end == ReaderPos() ? m_pCurLexed : nullptr;
  }
  // The kept entry of the current name token when it holds the whole name, else null.
  KyrLexed* KeptName() const;
  // The built-in function id of the name, remembered with its kept token.
  int KeptBuiltinId(std::wstring_view name, KyrLexed* kept);
  // CallFunction for a name of known length and, perhaps, its kept token.
  void CallFunction(ParserVal& out, std::wstring_view name, KyrLexed* kept);
  // The variable a kept name stands for, when it is known and nothing watches reads; else null.
  ParserVal* KeptVariable(const KyrLexed* kept) const {
    return kept && kept->variableEpoch == m_variableEpoch && !m_pListener ? kept->variable : nullptr;
  }
  // Remembers the variable of a kept name; names that are read specially are not remembered.
  void KeepVariable(KyrLexed* kept, ParserVal* variable);
  // Assignment of a value to a name, straight into the variable where nothing else has to happen.
  void AssignName(const wchar_t* name, KyrLexed* kept, const ParserVal& value);
  // The kept entry of the current token when it is a number or a name, else null.
  KyrLexed* KeptOperand() const { return m_token == tkNumber || m_token == tkName ? CurrentLexed() : nullptr; }
  // A number or a known variable that a separator follows: its value without the levels between.
  bool LoneOperand(ParserVal& out, const KyrLexed& kept);
  // The same, read and left where it is: the variable or the token value, null when it is no such.
  const ParserVal* TakeLoneOperand(const KyrLexed& kept);
  // What a Condition of a lone operand would give, without a value of its own; null when the levels
  // must read it.
  const ParserVal* TakeLoneCondition();
  // Sum on plain numbers where the kept tokens from first on make a sum of products of numbers and
  // known number variables (Arithmetic.cpp); false when the levels must read it.
  bool ArithmeticSum(ParserVal& out, KyrLexed& first);
  void CompileArithmetic(KyrLexed& first);
  // NextToken for the token kept at the position (or null): names, texts, budgets and first reads.
  int32_t NextTokenKept(KyrLexed* t);
  // LexToken at start, keeping the result in the reader when it depends on the text alone.
  int32_t LexAndKeep(int64_t start, bool lineMode);
  // SetValue without handing the value back.
  void StoreValue(const wchar_t* name, const ParserVal& value);
  // Ends the whole run: every later token is the end of the text.
  void AbortRun(const wchar_t* message);
  // The reader is a run's text, not one that is only listed or tokenised.
  bool RunsText() const { return m_pReader && (m_pReader == m_pOuterReader || m_pReader == m_pNestedReader); }
  bool EnterNesting() {
    if (m_depth >= kMaxDepth) return NestingTooDeep();
    ++m_depth;
    return true;
  }
  bool NestingTooDeep();
  void LeaveNesting() { --m_depth; }
  int64_t ReaderPos() const { return m_pReader ? m_pReader->Tell() : 0; }
  void Seek(int64_t pos) {
    if (m_pReader) m_pReader->Seek(pos);
  }
  bool ReaderInRange() const { return m_pReader && m_pReader->InRange(); }

  bool m_bByteCodeChanged = false;
  KyrWideMap<ParserVal> m_variables;
  std::unordered_map<int64_t, byteCode> m_blockCache;
  KyrWideMap<int64_t> m_userFunctions;
  KyrStringWArray m_changeList;
  uint32_t m_changeMask = 0;
  bool m_bSuppress = false;
  bool m_bSelective = false;
  KyrStringW m_selectedObject;
  KyrStringW m_namePrefix;
  ParserVal m_tokenValue;
  int32_t m_token = tkEndOfStatement;
  wchar_t m_name[202] = {};
  CScriptReader* m_pOuterReader = nullptr;
  CScriptReader* m_pNestedReader = nullptr;
  CScriptReader* m_pReader = nullptr;
  std::wstring m_literal;
  bool m_bBusy = false;
  KyrStringW m_keyPrefix;
  int32_t m_nMode = 0;
  IAnalyzerListener* m_pListener = nullptr;

  // Counts changes of the process-wide globals.
  static inline uint32_t s_globalsGeneration = 0;

  // Guards of this implementation: bounded nesting and an optional token budget.
  int m_depth = 0;
  int m_nestedRuns = 0;
  bool m_bAbort = false;
  int64_t m_steps = 0;
  int64_t m_stepLimit = 0;

  // The kept entry of the last token read, and the epoch of the variables remembered with entries.
  KyrLexed* m_pCurLexed = nullptr;
  uint32_t m_variableEpoch = 1;
  // Texts of runs that began while another ran; the frames of that run may still hold their entries.
  std::vector<std::unique_ptr<CScriptReader>> m_retiredReaders;
  // A deque, so that the values taken stay where they are while it grows.
  std::deque<ParserVal> m_scratch;
  size_t m_scratchTop = 0;
};
