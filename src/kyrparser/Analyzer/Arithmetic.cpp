// Sums of products of numbers and variables, computed on plain numbers for the expressions that loops
// read again and again. The result, the token after the sum and everything a read leaves behind (the
// token value, the name buffer, the step count) are those of the expression levels; whatever does not
// fit (another kind of value, a division by zero, a listener) goes the levels' way from the start.
#include "CMAnalyzer.h"

namespace {
// How often a sum is looked at while some of its tokens were not kept yet.
constexpr int32_t kArithmeticTries = 4;

bool isOperator(int32_t token) { return token == L'+' || token == L'-' || token == L'*' || token == L'/'; }

bool isOperand(const KyrLexed& t) {
  // Primary reads at most 99 characters of a name.
  return (t.kind == KyrLexed::kNumber && t.token == tkNumber) ||
         (t.kind == KyrLexed::kName && t.token == tkName && t.name.size() < 100);
}

// The token after the last operand ends the sum for every level; "^" would go on with the product,
// "=" and ":" would make the name before them a target.
bool endsSum(const KyrLexed& t) {
  return t.kind == KyrLexed::kPlain && t.token != L'^' && t.token != tkAssign && t.token != L':';
}
}  // namespace

void CMAnalyzer::CompileArithmetic(KyrLexed& first) {
  KyrArithmetic& a = first.arithmetic;
  const bool lineMode = m_nMode != 2;
  std::vector<KyrArithmetic::Operand> operands;
  int32_t steps = 0;
  wchar_t op = 0;
  const KyrLexed* t = &first;
  for (;;) {
    if (!isOperand(*t)) {
      a.state = KyrArithmetic::kOther;
      return;
    }
    operands.push_back({op, t});
    if (t != &first) steps += t->steps;  // the first was counted when it was read
    const KyrLexed* next = m_pReader->Lexed(t->end, lineMode);
    // A name before "(" is a call, whatever else it may be by then.
    if (next && t->kind == KyrLexed::kName && next->token == L'(') {
      a.state = KyrArithmetic::kOther;
      return;
    }
    if (next && !isOperator(next->token)) {
      a.state = endsSum(*next) ? KyrArithmetic::kCompiled : KyrArithmetic::kOther;
      a.steps = steps;
      a.end = t->end;
      a.operands = std::move(operands);
      return;
    }
    if (next) {
      steps += next->steps;
      op = wchar_t(next->token);
      t = m_pReader->Lexed(next->end, lineMode);
    }
    if (!next || !t) {
      // Read once more by the levels, the rest will have been kept.
      if (++a.tries >= kArithmeticTries) a.state = KyrArithmetic::kOther;
      return;
    }
  }
}

bool CMAnalyzer::ArithmeticSum(ParserVal& out, KyrLexed& first) {
  // Primary would enter one more level; the levels report it when that is too deep.
  if (m_pListener || m_depth >= kMaxDepth) return false;
  KyrArithmetic& a = first.arithmetic;
  if (a.state == KyrArithmetic::kUnknown) CompileArithmetic(first);
  if (a.state != KyrArithmetic::kCompiled) return false;
  if (m_stepLimit > 0 && m_steps + a.steps > m_stepLimit) return false;

  // As the levels do it: each product left to right, then the products left to right.
  double sum = 0, product = 0;
  wchar_t pending = 0;
  const ParserVal* firstVariable = nullptr;
  const KyrLexed* lastName = nullptr;
  const KyrLexed* lastNumber = nullptr;
  for (const KyrArithmetic::Operand& o : a.operands) {
    double x = 0;
    if (o.token->kind == KyrLexed::kNumber) {
      x = o.token->number;
      lastNumber = o.token;
    } else {
      const ParserVal* variable = KeptVariable(o.token);
      if (!variable || variable->m_ValType != KYRNUM) return false;
      x = variable->m_Num;
      lastName = o.token;
      if (!o.op) firstVariable = variable;
    }
    if (o.op == L'*') {
      product = product * x;
    } else if (o.op == L'/') {
      if (x == 0) return false;  // the levels report it
      product = product / x;
    } else {
      sum = pending == 0 ? product : pending == L'+' ? sum + product : sum - product;
      pending = o.op;
      product = x;
    }
  }
  sum = pending == 0 ? product : pending == L'+' ? sum + product : sum - product;

  // The value keeps the rest of the first operand as read; the token value is the last number read.
  if (firstVariable) {
    out.CopyFrom(*firstVariable);
  } else {
    m_tokenValue.SetNumber(a.operands.front().token->number);
    out.CopyFrom(m_tokenValue);
  }
  out.m_Num = sum;
  if (lastNumber) m_tokenValue.SetNumber(lastNumber->number);
  if (lastName) {
    lastName->name.copy(m_name, lastName->name.size());
    m_name[lastName->name.size()] = 0;
  }
  if (m_stepLimit > 0) m_steps += a.steps;
  Seek(a.end);
  NextToken();
  return true;
}
