#pragma once
// The one bounded evaluation of a term's tree: every node's value is an
// enclosure of its true value in a number type that a road chooses, the
// extended reals (TermEnclosure.h: the enclosures of a matrix's cells, of a
// function over an interval of x) or binary floats of as many digits as it
// takes (WideInterval.h: a term to 40 digits, a sequence's terms past the
// exact ones). The tree is read once (FormulaTree.h); its exact value
// (ExactNumber.h), its enclosure and its float all come from it.
//
// The number type is a class `Arith` with a type `Value` and, each giving
// nothing where it fails (and saying why in `failure`):
//   number(tree, node)        a typed number, or a slot (FormulaNode::slot)
//   negated(a), sum(a, b), difference(a, b), product(a, b), quotient(a, b),
//   power(a, b), function(name, a)   (the names X, Y, Z and K included)
// Operands are recorded before the node that uses them, so one pass upward
// does it, without recursion (a sum of thousands of terms is as deep as it
// is long); each value lives in a pool slot from its node until the node
// that takes it, so a long term holds few values at once.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "kernel/FormulaTree.h"

namespace zw {

// Why a bounded evaluation gave nothing.
enum class BoundFailure : std::uint8_t {
  None,
  Domain,     // the value is not defined (ln(−1), 1/0): the term fails
  Undecided,  // the enclosure reaches a pole or a domain's edge (1/(π − π)): its digits are not known
  Range,      // the value lies beyond the number type's range
  Unknown,    // a name the number type does not take, a variable without a value
};

template <class Arith>
std::optional<typename Arith::Value> EvaluateBounded(const FormulaTree& tree, Arith& arith) {
  using V = typename Arith::Value;
  if (tree.root < 0 || tree.nodes.empty()) {
    arith.failure = BoundFailure::Unknown;
    return std::nullopt;
  }
  std::vector<int> slot(tree.nodes.size(), -1);
  std::vector<std::optional<V>> pool;
  std::vector<int> unused;
  const auto take = [&](int k, std::size_t i) -> std::optional<V> {
    if (k < 0 || static_cast<std::size_t>(k) >= i || slot[static_cast<std::size_t>(k)] < 0) return std::nullopt;
    const int s = std::exchange(slot[static_cast<std::size_t>(k)], -1);
    unused.push_back(s);
    return std::move(pool[static_cast<std::size_t>(s)]);
  };
  for (std::size_t i = 0; i < tree.nodes.size(); ++i) {
    const FormulaNode& nd = tree.nodes[i];
    std::optional<V> r;
    switch (nd.op) {
      case FormulaOp::Number: r = arith.number(tree, nd); break;
      case FormulaOp::Neg:
        if (std::optional<V> a = take(nd.a, i)) r = arith.negated(*a);
        break;
      case FormulaOp::Add:
      case FormulaOp::Sub:
      case FormulaOp::Mul:
      case FormulaOp::Div:
      case FormulaOp::Pow: {
        std::optional<V> a = take(nd.a, i);
        std::optional<V> b = take(nd.b, i);
        if (!a || !b) break;
        switch (nd.op) {
          case FormulaOp::Add: r = arith.sum(*a, *b); break;
          case FormulaOp::Sub: r = arith.difference(*a, *b); break;
          case FormulaOp::Mul: r = arith.product(*a, *b); break;
          case FormulaOp::Div: r = arith.quotient(*a, *b); break;
          default: r = arith.power(*a, *b); break;
        }
        break;
      }
      case FormulaOp::Func: {
        // Names that ignore their argument still read one (1 when none is
        // written); its value does not matter.
        std::optional<V> a = take(nd.a, i);
        r = arith.function(nd.func, a ? &*a : nullptr);
        break;
      }
    }
    if (!r) {
      if (arith.failure == BoundFailure::None) arith.failure = BoundFailure::Unknown;
      return std::nullopt;
    }
    if (unused.empty()) {
      unused.push_back(static_cast<int>(pool.size()));
      pool.emplace_back();
    }
    slot[i] = unused.back();
    unused.pop_back();
    pool[static_cast<std::size_t>(slot[i])] = std::move(r);
  }
  const int root = slot[static_cast<std::size_t>(tree.root)];
  if (root < 0) {
    arith.failure = BoundFailure::Unknown;
    return std::nullopt;
  }
  return std::move(pool[static_cast<std::size_t>(root)]);
}

}  // namespace zw
