#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "kernel/FormulaCompiled.h"
#include "kernel/FormulaReader.h"

namespace zw::formula {

namespace {

// Compiles a tree into c.code, or with forBlocks into c.blockCode (see
// Compiled).
class Compiler {
public:
  Compiler(const FormulaTree& t, Compiled& c, bool forBlocks)
      : t_(t), c_(c), out_(forBlocks ? c.blockCode : c.code), forBlocks_(forBlocks),
        constMemo_(t.nodes.size(), -1), foldMemo_(t.nodes.size(), -1), foldValue_(t.nodes.size(), 0) {}
  bool compile() {
    // Operands are recorded before the nodes that use them: filled in that
    // order, the memos answer every question without walking a deep chain.
    for (int n = 0; n < static_cast<int>(t_.nodes.size()); ++n) {
      Extended v = 0;
      if (constant(n)) fold(n, v);
    }
    if (forBlocks_ && !findRepeats()) return false;
    emit(t_.root);
    push(Code::End);
    if (depth_ != 1) return false;
    if (forBlocks_) placeKeptValues();
    return true;
  }
  // Whether the code for blocks differs from the plain code.
  bool blockCodeDiffers() const { return differs_; }

private:
  // Whether a subtree can be computed now: no X, Y, Z, K, no angle mode.
  bool constant(int n) {
    if (constMemo_[n] < 0) constMemo_[n] = computeConstant(n) ? 1 : 0;
    return constMemo_[n] == 1;
  }
  bool computeConstant(int n) {
    const FormulaNode& nd = t_.nodes[n];
    switch (nd.op) {
      case FormulaOp::Number: return true;
      case FormulaOp::Func:
        if (nd.func == FormulaFunc::X || nd.func == FormulaFunc::Y || nd.func == FormulaFunc::Z ||
            nd.func == FormulaFunc::K || FormulaFuncUsesAngleMode(nd.func))
          return false;
        return constant(nd.a);
      case FormulaOp::Neg: return constant(nd.a);
      default: return constant(nd.a) && constant(nd.b);
    }
  }

  // Computes a constant subtree; false when it would fail (then it is left
  // to run, so that the failure takes the direct path).
  bool fold(int n, Extended& v) {
    if (foldMemo_[n] < 0) foldMemo_[n] = computeFold(n, foldValue_[n]) ? 1 : 0;
    v = foldValue_[n];
    return foldMemo_[n] == 1;
  }
  bool computeFold(int n, Extended& v) {
    const FormulaNode& nd = t_.nodes[n];
    Extended a = 0, b = 0;
    int status = 0;
    switch (nd.op) {
      case FormulaOp::Number: v = nd.number; return true;
      case FormulaOp::Neg:
        if (!fold(nd.a, a)) return false;
        v = -a;
        return true;
      case FormulaOp::Func:
        if (!fold(nd.a, a)) return false;
        v = ApplyFormulaFunc(nd.func, a, 0, status);
        return status == 0;
      default: break;
    }
    if (!fold(nd.a, a) || !fold(nd.b, b)) return false;
    switch (nd.op) {
      case FormulaOp::Add: v = a + b; break;
      case FormulaOp::Sub: v = a - b; break;
      case FormulaOp::Mul: v = a * b; break;
      case FormulaOp::Div:
        if (b == 0) return false;
        v = a / b;
        break;
      default: v = FormulaPower(a, b, status); break;
    }
    return status == 0 && finite(v);
  }

  // Whether the ignored argument of a name can be left out: it cannot fail.
  // PI, W and X cannot (X is tested once per run); Y, Z and K can, when the
  // shared value is not finite.
  bool harmlessArgument(int n) {
    const FormulaNode& arg = t_.nodes[n];
    Extended ignored = 0;
    return arg.op == FormulaOp::Number ||
           (arg.op == FormulaOp::Func &&
            (arg.func == FormulaFunc::Pi || arg.func == FormulaFunc::W ||
             arg.func == FormulaFunc::X) &&
            t_.nodes[arg.a].op == FormulaOp::Number) ||
           (constant(n) && fold(n, ignored));
  }

  // An operand that can be part of the instruction: a constant, or a
  // monomial k·X^n with a whole 1 <= n <= 64 (n = 0 stands for plain X).
  enum class Leaf { None, K, M };
  Leaf leaf(int n, Extended& k, unsigned& power) {
    if (constant(n) && fold(n, k)) return Leaf::K;
    const FormulaNode& nd = t_.nodes[n];
    Extended factor = 1;
    int base = n;
    if (nd.op == FormulaOp::Mul) {
      if (constant(nd.a) && fold(nd.a, factor)) base = nd.b;
      else if (constant(nd.b) && fold(nd.b, factor)) base = nd.a;
      else return Leaf::None;
    }
    power = 0;
    const FormulaNode* b = &t_.nodes[base];
    Extended e = 0;
    if (b->op == FormulaOp::Pow && constant(b->b) && fold(b->b, e) && e >= 1 && e <= 64 &&
        isWhole(e)) {
      power = static_cast<unsigned>(static_cast<double>(e));
      b = &t_.nodes[b->a];
    }
    if (b->op != FormulaOp::Func || b->func != FormulaFunc::X || !harmlessArgument(b->a))
      return Leaf::None;
    k = factor;
    return Leaf::M;
  }

  void push(Code code, Extended k = 0, FormulaFunc f = FormulaFunc::Abs, unsigned n = 0) {
    out_.push_back(Instr{code, f, n, k});
  }
  void grow(int d) {
    depth_ += d;
    maxDepth_ = std::max(maxDepth_, depth_);
    if (!forBlocks_) c_.maxDepth = maxDepth_;
  }

  // ---- the code for blocks ----------------------------------------------
  // Numbers the subtrees so that equal ones (the same operations on the same
  // numbers) share a class, counts how often each class is computed when
  // every repeat is taken from its slot, and gives a slot to the costly
  // classes computed more than once and to both of sin(a) and cos(a).
  // False when the tree is not in the expected order.
  bool findRepeats() {
    const int count = static_cast<int>(t_.nodes.size());
    class_.assign(static_cast<std::size_t>(count), -1);
    std::map<std::array<std::uint64_t, 5>, int> classes;
    std::vector<const FormulaNode*> first;
    for (int n = 0; n < count; ++n) {
      const FormulaNode& nd = t_.nodes[n];
      if (nd.a >= n || nd.b >= n) return false;
      std::array<std::uint64_t, 5> key{static_cast<std::uint64_t>(nd.op) | static_cast<std::uint64_t>(nd.func) << 8,
                                       static_cast<std::uint64_t>(nd.a < 0 ? -1 : class_[nd.a]),
                                       static_cast<std::uint64_t>(nd.b < 0 ? -1 : class_[nd.b]), 0, 0};
      if (nd.op == FormulaOp::Number) std::memcpy(&key[3], &nd.number, 10);  // the bits, the sign of 0 included
      const auto [it, added] = classes.emplace(key, static_cast<int>(first.size()));
      if (added) first.push_back(&nd);
      class_[n] = it->second;
    }
    const std::size_t classCount = first.size();
    std::vector<int>& uses = uses_;
    uses.assign(classCount, 0);
    std::vector<char> costly(classCount, 0);
    for (int n = 0; n < count; ++n) {  // operands first: their answers are known
      const FormulaNode& nd = t_.nodes[n];
      const bool own = (nd.op == FormulaOp::Func && !isVariable(nd.func) && nd.func != FormulaFunc::Pi &&
                        nd.func != FormulaFunc::W) ||
                       (nd.op == FormulaOp::Pow && !constant(nd.b));
      costly[class_[n]] = own || (nd.a >= 0 && costly[class_[nd.a]]) || (nd.b >= 0 && costly[class_[nd.b]]);
    }
    // A repeat is not entered, so what lies inside it counts once.
    std::vector<int> open{t_.root};
    while (!open.empty()) {
      const int n = open.back();
      open.pop_back();
      Extended v = 0;
      if (constant(n) && fold(n, v)) continue;
      if (uses[class_[n]]++ > 0) continue;
      if (t_.nodes[n].a >= 0) open.push_back(t_.nodes[n].a);
      if (t_.nodes[n].b >= 0) open.push_back(t_.nodes[n].b);
    }
    slot_.assign(classCount, -1);
    ready_.assign(classCount, 0);
    partner_.assign(classCount, -1);
    for (std::size_t k = 0; k < classCount; ++k)
      if (costly[k] && uses[k] > 1) slot_[k] = temps_++;
    // sin and cos of one argument: whichever comes first computes both.
    std::map<int, std::size_t> sinOf, cosOf;
    for (std::size_t k = 0; k < classCount; ++k) {
      const FormulaNode& nd = *first[k];
      if (uses[k] == 0 || nd.op != FormulaOp::Func) continue;
      if (nd.func == FormulaFunc::Sin) sinOf[class_[nd.a]] = k;
      if (nd.func == FormulaFunc::Cos) cosOf[class_[nd.a]] = k;
    }
    for (const auto& [argument, s] : sinOf) {
      const auto c = cosOf.find(argument);
      if (c == cosOf.end()) continue;
      partner_[s] = static_cast<int>(c->second);
      partner_[c->second] = static_cast<int>(s);
      for (std::size_t k : {s, c->second})
        if (slot_[k] < 0) slot_[k] = temps_++;
    }
    return true;
  }

  // The value of class k from its slot.
  void loadKept(int slot) {
    push(depth_ == 0 ? Code::LoadT : Code::PushT, 0, FormulaFunc::Abs, static_cast<unsigned>(slot));
    grow(1);
    differs_ = true;
  }

  // Node n is computed into the accumulator: keep it when it is needed again.
  void completed(int n) {
    if (!forBlocks_) return;
    const int k = class_[n];
    if (slot_[k] < 0 || ready_[k] || uses_[k] < 2) return;
    ready_[k] = 1;
    push(Code::StoreT, 0, FormulaFunc::Abs, static_cast<unsigned>(slot_[k]));
  }

  // The slots follow the stack: their numbers are known once its depth is.
  void placeKeptValues() {
    const unsigned base = static_cast<unsigned>(maxDepth_);
    for (Instr& in : out_) {
      switch (in.code) {
        case Code::LoadT: case Code::PushT: case Code::StoreT: case Code::SinCos: case Code::CosSin:
          in.n += base;
          break;
        default: break;
      }
    }
    for (Preset& p : c_.presets) p.slot += base;
    c_.blockSlots = maxDepth_ + temps_;
  }

  void loadK(Extended k) {
    push(depth_ == 0 ? Code::LoadK : Code::Const, k);
    grow(1);
  }

  void emitFunc(FormulaFunc f) {
    switch (f) {
      case FormulaFunc::Abs: push(Code::Abs); return;
      case FormulaFunc::Sqrt: push(Code::Sqrt); return;
      case FormulaFunc::Sqr: push(Code::Sqr); return;  // a·a, as the name computes it
      case FormulaFunc::Sin: push(Code::Sin); c_.usesAngle = true; return;
      case FormulaFunc::Cos: push(Code::Cos); c_.usesAngle = true; return;
      case FormulaFunc::Exp: push(Code::Exp); return;
      case FormulaFunc::Ln: push(Code::Ln); return;
      case FormulaFunc::Sinh: push(Code::Sinh, 0, f); return;
      case FormulaFunc::Cosh: push(Code::Cosh, 0, f); return;
      case FormulaFunc::Atan: push(Code::Atan, 0, f); return;
      case FormulaFunc::Log: push(Code::Log, 0, f); return;
      default: push(Code::Func, 0, f); return;
    }
  }

  // acc^k for a constant exponent.
  void emitPowK(Extended k) {
    if (k >= 1 && k <= 64 && isWhole(k)) {
      unsigned n = static_cast<unsigned>(static_cast<double>(k));
      if (n == 2) push(Code::Sqr);
      else if (n == 3) push(Code::Cube);
      else push(Code::PowN, k, FormulaFunc::Abs, n);
    } else {
      push(Code::PowK, k);
    }
  }

  // What is left to do for a node once the operand emitted before it is on
  // the stack.
  enum class Then { Neg, DropArgument, Func, WithK, WithM, KWith, MWith, SecondOperand, Binary };
  struct Pending {
    int node;
    Then then;
    Extended k = 0;
    unsigned power = 0;
  };

  // Walks the tree with a stack of its own: a chain «x+x+…+x» is as deep as
  // it is long, and a frame per node would overflow the thread's stack.
  void emit(int root) {
    std::vector<Pending> pending;
    int n = root;
    for (;;) {
      const int operand = enter(n, pending);
      if (operand >= 0) {
        n = operand;
        continue;
      }
      completed(n);
      // n is emitted: finish the nodes waiting for it, up to one that needs
      // a second operand.
      n = -1;
      while (n < 0 && !pending.empty()) {
        const Pending p = pending.back();
        pending.pop_back();
        n = finish(p, pending);
        if (n < 0 && p.then != Then::SecondOperand) completed(p.node);
      }
      if (n < 0) return;
    }
  }

  // Starts node n: emits it when it needs no operand (returns -1), or records
  // what follows its operand and returns the operand to emit first.
  int enter(int n, std::vector<Pending>& pending) {
    const FormulaNode& nd = t_.nodes[n];
    Extended v = 0;
    if (constant(n) && fold(n, v)) {
      loadK(v);
      return -1;
    }
    if (forBlocks_ && ready_[class_[n]]) {
      loadKept(slot_[class_[n]]);
      return -1;
    }
    switch (nd.op) {
      case FormulaOp::Number:
        loadK(nd.number);
        return -1;
      case FormulaOp::Neg:
        pending.push_back({n, Then::Neg});
        return nd.a;
      case FormulaOp::Func:
        if (FormulaFuncIgnoresArgument(nd.func)) {
          // The argument is still computed for its failures, unless it cannot fail.
          if (!harmlessArgument(nd.a)) {
            pending.push_back({n, Then::DropArgument});
            return nd.a;
          }
          ignoredArgumentDone(nd);
          return -1;
        }
        pending.push_back({n, Then::Func});
        return nd.a;
      default: break;
    }
    // Which operand is evaluated first does not matter: the compiled form
    // runs only when nothing fails. k + v and k·v are v + k and v·k exactly.
    Extended k = 0;
    unsigned power = 0;
    Leaf right = leaf(nd.b, k, power);
    if (right == Leaf::K) {
      pending.push_back({n, Then::WithK, k});
      return nd.a;
    }
    if (right == Leaf::M && nd.op != FormulaOp::Pow) {
      pending.push_back({n, Then::WithM, k, power});
      return nd.a;
    }
    Leaf left = leaf(nd.a, k, power);
    if (left == Leaf::K) {
      pending.push_back({n, Then::KWith, k});
      return nd.b;
    }
    if (left == Leaf::M && nd.op != FormulaOp::Pow) {
      pending.push_back({n, Then::MWith, k, power});
      return nd.b;
    }
    if (nd.op == FormulaOp::Mul && leaf(n, k, power) == Leaf::M) {  // k·X^n alone
      push(depth_ == 0 ? Code::LoadM : Code::PushM, k, FormulaFunc::Abs, power);
      grow(1);
      return -1;
    }
    pending.push_back({n, Then::SecondOperand});
    return nd.a;
  }

  // Completes a node whose operand is emitted; returns a further operand to
  // emit first (the second one of a binary operation), or -1.
  int finish(const Pending& p, std::vector<Pending>& pending) {
    const FormulaNode& nd = t_.nodes[p.node];
    const int op = static_cast<int>(nd.op) - static_cast<int>(FormulaOp::Add);  // Add..Pow
    switch (p.then) {
      case Then::Neg: push(Code::Neg); return -1;
      case Then::DropArgument:
        push(depth_ > 1 ? Code::Drop : Code::Check);  // Check: nothing below it
        grow(-1);
        ignoredArgumentDone(nd);
        return -1;
      case Then::Func:
        if (forBlocks_ && partner_[class_[p.node]] >= 0 && !ready_[partner_[class_[p.node]]]) {
          // sin and cos of this argument both: the other one goes to its slot.
          const int other = partner_[class_[p.node]];
          ready_[other] = 1;
          push(nd.func == FormulaFunc::Sin ? Code::SinCos : Code::CosSin, 0, nd.func,
               static_cast<unsigned>(slot_[other]));
          c_.usesAngle = true;
          differs_ = true;
          return -1;
        }
        emitFunc(nd.func);
        return -1;
      case Then::WithK: {
        static constexpr Code withK[] = {Code::AddK, Code::SubK, Code::MulK, Code::DivK};
        if (nd.op == FormulaOp::Pow) emitPowK(p.k);
        else push(withK[op], p.k);
        return -1;
      }
      case Then::WithM: {
        static constexpr Code withM[] = {Code::AddM, Code::SubM, Code::MulM, Code::DivM};
        push(withM[op], p.k, FormulaFunc::Abs, p.power);
        return -1;
      }
      case Then::KWith: {
        static constexpr Code kWith[] = {Code::AddK, Code::KSub, Code::MulK, Code::KDiv, Code::KPow};
        if (forBlocks_ && nd.op == FormulaOp::Pow && p.k == kE) {
          push(Code::PowE);  // without the call
          differs_ = true;
          return -1;
        }
        push(kWith[op], p.k);
        return -1;
      }
      case Then::MWith: {
        static constexpr Code mWith[] = {Code::AddM, Code::MSub, Code::MulM, Code::MDiv};
        push(mWith[op], p.k, FormulaFunc::Abs, p.power);
        return -1;
      }
      case Then::SecondOperand: pending.push_back({p.node, Then::Binary}); return nd.b;
      case Then::Binary: {
        static constexpr Code ops[] = {Code::Add, Code::Sub, Code::Mul, Code::Div, Code::Pow};
        push(ops[op]);
        grow(-1);
        return -1;
      }
    }
    return -1;
  }

  // The value of a name that ignores its argument (X, PI, W, Y, Z, K).
  void ignoredArgumentDone(const FormulaNode& nd) {
    if (nd.func == FormulaFunc::X) {
      push(depth_ == 0 ? Code::LoadM : Code::PushM, 1);
      grow(1);
    } else if (nd.func == FormulaFunc::Pi) {
      loadK(kPi);
    } else if (nd.func == FormulaFunc::W) {
      loadK(kE);
    } else if (forBlocks_) {
      // Y, Z, K: the same for the whole block.
      unsigned slot = static_cast<unsigned>(temps_);
      const auto known = std::find_if(c_.presets.begin(), c_.presets.end(),
                                      [&](const Preset& p) { return p.func == nd.func; });
      if (known != c_.presets.end()) slot = known->slot;
      else c_.presets.push_back(Preset{static_cast<unsigned>(temps_++), nd.func});
      loadKept(static_cast<int>(slot));
    } else {
      if (depth_ > 0) push(Code::Push);
      push(Code::Param, 0, nd.func);  // Y, Z, K: read at run time
      grow(1);
    }
  }

  const FormulaTree& t_;
  Compiled& c_;
  std::vector<Instr>& out_;
  bool forBlocks_;
  std::vector<signed char> constMemo_, foldMemo_;
  std::vector<Extended> foldValue_;
  int depth_ = 0, maxDepth_ = 0;
  // The code for blocks: the class of each node, and per class its slot
  // (-1: none), whether the slot holds it yet, and the class of its sin or
  // cos partner (-1: none).
  std::vector<int> class_, uses_, slot_, partner_;
  std::vector<char> ready_;
  int temps_ = 0;
  bool differs_ = false;
};

// Whether the code for blocks can differ from code: it needs two functions
// or powers (a repeat, or sin and cos), a Y, Z or K, or an e^. Other terms
// are not compiled a second time.
bool mayShare(const std::vector<Instr>& code) {
  int costly = 0;
  for (const Instr& in : code) {
    switch (in.code) {
      case Code::Param: return true;
      case Code::KPow:
        if (in.k == kE) return true;
        ++costly;
        break;
      case Code::Func: case Code::Sin: case Code::Cos: case Code::Exp: case Code::Ln: case Code::Sinh:
      case Code::Cosh: case Code::Atan: case Code::Log: case Code::Sqrt: case Code::Pow: case Code::PowK:
        ++costly;
        break;
      default: break;
    }
  }
  return costly >= 2;
}

}  // namespace

std::shared_ptr<const Compiled> compileText(const std::u16string& text) {
  // Very deep trees («1+1+…+1» of thousands of terms) stay with the direct
  // reading, which reads chains in loops; the compiled form keeps to the
  // terms it speeds up.
  constexpr int kMaxCompiledDepth = 3000;
  auto c = std::make_shared<Compiled>();
  c->normalCode = NormalizeFormula(text, c->normal);
  auto built = std::make_shared<FormulaTree>();
  FormulaTree& tree = *built;
  const bool parsed = parseNormal(c->normalCode, c->normal, tree);
  if (parsed) c->tree = built;
  if (parsed && FormulaTreeDepth(tree) <= kMaxCompiledDepth) {
    Compiler compiler(tree, *c, false);
    c->usable = compiler.compile();
    if (c->usable && mayShare(c->code)) {
      Compiler forBlocks(tree, *c, true);
      if (!forBlocks.compile() || !forBlocks.blockCodeDiffers()) {
        c->blockCode.clear();
        c->presets.clear();
        c->blockSlots = 0;
      }
    }
  }
  if (!c->usable) c->code.clear();
  return c;
}

}  // namespace zw::formula
