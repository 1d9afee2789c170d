/*
 * Answers path queries over reflected values in three stages. Lex turns the expression into tokens
 * ending in Eof, Parser builds a flat vector of nodes linked by index using binding powers, and
 * Evaluator walks those nodes from the root index against the value. Nothing is evaluated unless
 * lexing and parsing both succeed, and each syntax failure becomes a QuerySyntaxError carrying the
 * whole expression and an offset. Evaluation itself cannot fail: missing fields, wrong kinds,
 * out-of-range indexes and unset references all yield an empty Any, which projections drop from
 * their lists.
 */
#include "objectstorage/awsutil/query.h"

#include <cstdint>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

namespace objectstorage::awsutil {

namespace {

// Expressions come from code, but a bound keeps a hostile one from exhausting the stack.
constexpr int kMaxDepth = 128;
// Checked only once the whole parse is done, against the number of nodes built.
constexpr size_t kMaxNodes = 1024;

enum class Tok {
  Identifier,
  Number,
  Dot,
  Star,
  Flatten,
  LBracket,
  RBracket,
  Or,
  And,
  Not,
  LParen,
  RParen,
  Eof
};

struct Token {
  Tok kind;
  std::string text;  // an identifier's name
  // Already clamped into int32 range by Lex.
  int32_t number = 0;
  // Byte position of the token's first character, used as the error offset. For Eof it is the
  // expression's length.
  size_t offset = 0;
};

// Binding powers, as in the language's reference grammar; below kProjectionStop a token ends
// the right-hand side of a projection.
constexpr int kProjectionStop = 10;
// Or, And and Flatten sit below kProjectionStop, so they end a projection's right-hand side.
// Tokens that return 0 (identifiers, numbers, closing brackets and Eof) end every expression loop.
int BindingPower(Tok t) {
  switch (t) {
    case Tok::Or:
      return 2;
    case Tok::And:
      return 3;
    case Tok::Flatten:
      return 9;
    case Tok::Star:
      return 20;
    case Tok::Dot:
      return 40;
    case Tok::Not:
      return 45;
    case Tok::LBracket:
      return 55;
    case Tok::LParen:
      return 60;
    default:
      return 0;
  }
}

int32_t Clamp32(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

support::Error SyntaxError(std::string message, std::string_view expr, size_t offset) {
  return support::Error::Make<QuerySyntaxError>(std::move(message), std::string(expr), offset);
}

support::Result<std::vector<Token>> Lex(std::string_view s) {
  std::vector<Token> out;
  size_t i = 0;
  auto is_start = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  };
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  while (i < s.size()) {
    const char c = s[i];
    const size_t at = i;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++i;
    } else if (is_start(c)) {
      while (i < s.size() && (is_start(s[i]) || is_digit(s[i]))) ++i;
      out.push_back({Tok::Identifier, std::string(s.substr(at, i - at)), 0, at});
    } else if (c == '"') {
      // A backslash skips the next character, so an escaped quote does not close the identifier.
      for (++i; i < s.size() && s[i] != '"'; ++i)
        if (s[i] == '\\') ++i;
      if (i >= s.size()) return support::Fail(SyntaxError("unclosed delimiter: \"", s, at));
      ++i;
      // The quoted span, quotes included, is decoded as a JSON string with exceptions off. A bad
      // escape such as \q produces a discarded value rather than a string, and is reported.
      auto decoded = nlohmann::json::parse(s.substr(at, i - at), nullptr, false);
      if (!decoded.is_string())
        return support::Fail(SyntaxError("invalid quoted identifier", s, at));
      out.push_back({Tok::Identifier, decoded.get<std::string>(), 0, at});
    } else if (is_digit(c) || (c == '-' && i + 1 < s.size() && is_digit(s[i + 1]))) {
      const bool negative = c == '-';
      if (negative) ++i;
      int64_t value = 0;
      for (; i < s.size() && is_digit(s[i]); ++i)
        if (value <= std::numeric_limits<int32_t>::max()) value = value * 10 + (s[i] - '0');
      out.push_back({Tok::Number, {}, Clamp32(negative ? -value : value), at});
    } else if (c == '[' && i + 1 < s.size() && s[i + 1] == ']') {
      out.push_back({Tok::Flatten, {}, 0, at});
      i += 2;
    } else if ((c == '|' || c == '&') && i + 1 < s.size() && s[i + 1] == c) {
      out.push_back({c == '|' ? Tok::Or : Tok::And, {}, 0, at});
      i += 2;
    } else {
      Tok t;
      switch (c) {
        case '.':
          t = Tok::Dot;
          break;
        case '*':
          t = Tok::Star;
          break;
        case '[':
          t = Tok::LBracket;
          break;
        case ']':
          t = Tok::RBracket;
          break;
        case '!':
          t = Tok::Not;
          break;
        case '(':
          t = Tok::LParen;
          break;
        case ')':
          t = Tok::RParen;
          break;
        default:
          return support::Fail(
              SyntaxError(std::string("unknown or unsupported character: ") + c, s, at));
      }
      // "!=" is rejected by name rather than being lexed as Not followed by an unknown "=".
      if (c == '!' && i + 1 < s.size() && s[i + 1] == '=')
        return support::Fail(SyntaxError("unsupported comparison: !=", s, at));
      out.push_back({t, {}, 0, at});
      ++i;
    }
  }
  // Eof always closes the list. Parser relies on this: Peek clamps to it and Next never moves
  // beyond it.
  out.push_back({Tok::Eof, {}, 0, s.size()});
  return out;
}

enum class Op { Identity, Field, Index, Sub, Projection, ValueProjection, Flatten, Or, And, Not };

// left and right are node indexes, -1 when absent. Sub evaluates right on left's result,
// projections apply right to each element of left, and only Index uses index.
struct Node {
  Op op;
  std::string name;
  int32_t index = 0;
  int left = -1;
  int right = -1;
};

const char* TokenName(Tok t) {
  switch (t) {
    case Tok::Identifier:
      return "identifier";
    case Tok::Number:
      return "number";
    case Tok::Dot:
      return "\".\"";
    case Tok::Star:
      return "\"*\"";
    case Tok::Flatten:
      return "\"[]\"";
    case Tok::LBracket:
      return "\"[\"";
    case Tok::RBracket:
      return "\"]\"";
    case Tok::Or:
      return "\"||\"";
    case Tok::And:
      return "\"&&\"";
    case Tok::Not:
      return "\"!\"";
    case Tok::LParen:
      return "\"(\"";
    case Tok::RParen:
      return "\")\"";
    case Tok::Eof:
      return "end of expression";
  }
  return "token";
}

// A Pratt parser over the tokens; nodes live in one vector and name each other by index.
class Parser {
 public:
  Parser(std::string_view expr, std::vector<Token> tokens)
      : expr_(expr), tokens_(std::move(tokens)) {}

  // Too many nodes and trailing tokens are reported only when no earlier error was recorded. The
  // root index is meaningful only when no error is set.
  support::Result<int> ParseAll() {
    int root = Expression(0);
    if (!error_ && nodes.size() > kMaxNodes) Fail("expression too long");
    if (!error_ && Peek().kind != Tok::Eof)
      Fail("unexpected " + std::string(TokenName(Peek().kind)) + " at the end of the expression");
    if (error_) return support::Fail(error_);
    return root;
  }
  std::vector<Node> nodes;

 private:
  const Token& Peek(size_t ahead = 0) const {
    return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)];
  }
  const Token& Next() {
    const Token& t = Peek();
    if (pos_ < tokens_.size() - 1) ++pos_;
    return t;
  }
  int Fail(std::string message) {
    // Only the first error is kept, at the offset of the token being looked at. The -1 return
    // travels up as an invalid node id.
    if (!error_) error_ = SyntaxError(std::move(message), expr_, Peek().offset);
    return -1;
  }
  int Add(Node n) {
    nodes.push_back(std::move(n));
    return static_cast<int>(nodes.size() - 1);
  }
  bool Expect(Tok t) {
    if (Peek().kind == t) {
      Next();
      return true;
    }
    Fail(std::string("expected ") + TokenName(t) + ", found " + TokenName(Peek().kind));
    return false;
  }

  int Expression(int rbp) {
    // Every nesting level passes through here, each parenthesis included. 300 parentheses exceed
    // kMaxDepth 128 and stop the parse.
    if (++depth_ > kMaxDepth) return Fail("expression nests too deeply");
    int left = Nud(Next());
    while (!error_ && rbp < BindingPower(Peek().kind)) left = Led(Next(), left);
    --depth_;
    return error_ ? -1 : left;
  }

  // "[" already taken: an index or "*]".
  int Bracket(int left) {
    if (Peek().kind == Tok::Number) {
      int index = Add({Op::Index, {}, Next().number});
      if (!Expect(Tok::RBracket)) return -1;
      // Without a left side, "[0]" is a bare Index applied to the current value.
      return left < 0 ? index : Add({Op::Sub, {}, 0, left, index});
    }
    if (Peek().kind == Tok::Star && Peek(1).kind == Tok::RBracket) {
      Next();
      Next();
      int lhs = left < 0 ? Add({Op::Identity, {}}) : left;
      // "[*]" projects left, or the current value when there is no left, with the right-hand side
      // parsed at the power of "*".
      return Add({Op::Projection, {}, 0, lhs, ProjectionRhs(BindingPower(Tok::Star))});
    }
    return Fail("unsupported bracket expression: only [n], [] and [*] are known");
  }

  int Nud(const Token& t) {
    switch (t.kind) {
      case Tok::Identifier:
        return Add({Op::Field, t.text});
      case Tok::Star:
        // A braced initialiser list evaluates left to right. The Identity node is added first,
        // then the right-hand side's nodes, and the projection node last, so both children here
        // have smaller indexes.
        return Add({Op::ValueProjection,
                    {},
                    0,
                    Add({Op::Identity, {}}),
                    ProjectionRhs(BindingPower(Tok::Star))});
      case Tok::Flatten: {
        // A leading "[]" flattens the current value and projects over the result.
        int flat = Add({Op::Flatten, {}, 0, Add({Op::Identity, {}})});
        return Add({Op::Projection, {}, 0, flat, ProjectionRhs(BindingPower(Tok::Flatten))});
      }
      case Tok::LBracket:
        return Bracket(-1);
      case Tok::Not:
        // The operand is parsed at power 45, so "!Flag && Name" negates only Flag.
        return Add({Op::Not, {}, 0, Expression(BindingPower(Tok::Not))});
      case Tok::LParen: {
        int inner = Expression(0);
        // Parentheses add no node; the inner expression's id is returned as it is.
        return Expect(Tok::RParen) ? inner : -1;
      }
      default:
        return Fail(std::string("unexpected ") + TokenName(t.kind));
    }
  }

  int Led(const Token& t, int left) {
    switch (t.kind) {
      case Tok::Dot:
        // ".*" is a value projection over left's members, not a field named "*".
        if (Peek().kind == Tok::Star) {
          Next();
          return Add({Op::ValueProjection, {}, 0, left, ProjectionRhs(BindingPower(Tok::Star))});
        }
        return Add({Op::Sub, {}, 0, left, DotRhs(BindingPower(Tok::Dot))});
      case Tok::LBracket:
        return Bracket(left);
      case Tok::Flatten: {
        int flat = Add({Op::Flatten, {}, 0, left});
        return Add({Op::Projection, {}, 0, flat, ProjectionRhs(BindingPower(Tok::Flatten))});
      }
      case Tok::Or:
        // The right side is parsed at the operator's own power, so a following "||" does not bind
        // into it and chains group to the left. "&&" (3) binds tighter than "||" (2).
        return Add({Op::Or, {}, 0, left, Expression(BindingPower(Tok::Or))});
      case Tok::And:
        return Add({Op::And, {}, 0, left, Expression(BindingPower(Tok::And))});
      default:
        return Fail(std::string("unexpected ") + TokenName(t.kind));
    }
  }

  int DotRhs(int bp) {
    // Only an identifier may follow "."; "A.1", "A.[B]" and "Name." fail here.
    if (Peek().kind == Tok::Identifier) return Expression(bp);
    return Fail(std::string("expected an identifier after \".\", found ") + TokenName(Peek().kind));
  }

  int ProjectionRhs(int bp) {
    // A token below kProjectionStop ends the projection, which then applies Identity to each
    // element. Such tokens are Eof, "||", "&&", "]", ")" and "[]" (power 9); a following "[]" then
    // flattens the projection's results in the outer loop.
    if (BindingPower(Peek().kind) < kProjectionStop) return Add({Op::Identity, {}});
    // "[" continues the projection, so in L[*][0] the [0] applies to each element.
    if (Peek().kind == Tok::LBracket) return Expression(bp);
    if (Peek().kind == Tok::Dot) {
      Next();
      return DotRhs(bp);
    }
    // Reached for "*", "!" or "(" directly after a projection.
    return Fail(std::string("unexpected ") + TokenName(Peek().kind) + " after a projection");
  }

  std::string_view expr_;
  std::vector<Token> tokens_;
  size_t pos_ = 0;
  int depth_ = 0;
  support::Error error_;
};

// ---- evaluation ----

// A reference followed to its target (nothing when unset), a dynamic value to what it holds.
Any Follow(Any v) {
  // Each Inner step yields a view into the same root. An unset reference anywhere in the chain
  // gives an empty Any.
  for (v = Unwrapped(std::move(v)); v.has_value() && v.type()->kind == Kind::Reference;) {
    const auto& ref = static_cast<const ReferenceType&>(*v.type());
    void* target = ref.Target(v.get());
    if (!target) return {};
    v = Unwrapped(v.Inner(ref.Elem(), target));
  }
  return v;
}

bool IsNull(const Any& v) {
  if (!v.has_value()) return true;
  // A set reference is not null here; it is not followed further.
  return v.type()->kind == Kind::Reference &&
         !static_cast<const ReferenceType&>(*v.type()).IsSet(v.get());
}

// false, an empty text, list or map, and null are false; a record never is.
bool Truthy(const Any& value) {
  Any v = Follow(value);
  if (!v.has_value()) return false;
  const Type& t = *v.type();
  switch (t.kind) {
    case Kind::Plain: {
      const auto& plain = static_cast<const PlainType&>(t);
      if (plain.scalar == Scalar::Text) return !static_cast<const std::string*>(v.get())->empty();
      if (plain.scalar == Scalar::Bool) return *static_cast<const bool*>(v.get());
      // Every other scalar is truthy, so a Count of 0 counts as true.
      return true;
    }
    case Kind::List:
    case Kind::ByteList:
      return static_cast<const ListType&>(t).Len(v.get()) > 0;
    case Kind::Map:
      return static_cast<const MapType&>(t).Len(v.get()) > 0;
    default:
      // Records, times, streams and any other kind are always truthy.
      return true;
  }
}

// Byte lists count as lists, so indexes and projections reach single bytes.
const ListType* AsList(const Any& v) {
  if (!v.has_value() || (v.type()->kind != Kind::List && v.type()->kind != Kind::ByteList))
    return nullptr;
  return static_cast<const ListType*>(v.type());
}

class Evaluator {
 public:
  // nodes_ is held by reference, so the node vector must outlive the Evaluator. Search keeps it in
  // the parser for the whole call.
  explicit Evaluator(const std::vector<Node>& nodes) : nodes_(nodes) {}

  Any Eval(int id, const Any& value) const {
    const Node& n = nodes_[id];
    switch (n.op) {
      case Op::Identity:
        return value;
      case Op::Field:
        return FieldOf(value, n.name);
      case Op::Index:
        return IndexOf(value, n.index);
      case Op::Sub:
        return Eval(n.right, Eval(n.left, value));
      case Op::Projection: {
        Any base = Follow(Eval(n.left, value));
        const ListType* list = AsList(base);
        if (!list) return {};
        std::vector<Any> out;
        for (size_t i = 0; i < list->Len(base.get()); ++i)
          Collect(n.right, Unwrapped(base.Inner(list->Elem(), list->At(base.get(), i))), out);
        return Any::Of(std::move(out));
      }
      case Op::ValueProjection: {
        Any base = Follow(Eval(n.left, value));
        std::vector<Any> members;
        // A base with no members (not a record or map) yields null.
        if (!Members(base, members)) return {};
        std::vector<Any> out;
        for (const Any& m : members) Collect(n.right, m, out);
        return Any::Of(std::move(out));
      }
      case Op::Flatten: {
        Any base = Follow(Eval(n.left, value));
        const ListType* list = AsList(base);
        if (!list) return {};
        std::vector<Any> out;
        for (size_t i = 0; i < list->Len(base.get()); ++i) {
          Any element = Unwrapped(base.Inner(list->Elem(), list->At(base.get(), i)));
          Any inner = Follow(element);
          // Flattening goes one level deep. A nested list's elements are spliced in, while any
          // other element, including an unset reference, is kept as it is for a later projection
          // to drop.
          if (const ListType* nested = AsList(inner)) {
            for (size_t j = 0; j < nested->Len(inner.get()); ++j)
              out.push_back(Unwrapped(inner.Inner(nested->Elem(), nested->At(inner.get(), j))));
          } else {
            out.push_back(element);
          }
        }
        return Any::Of(std::move(out));
      }
      case Op::Or: {
        Any left = Eval(n.left, value);
        // Or and And return one of the operand values, not a truth value, and evaluate the right
        // side only when it is the one chosen.
        return Truthy(left) ? left : Eval(n.right, value);
      }
      case Op::And: {
        Any left = Eval(n.left, value);
        return Truthy(left) ? Eval(n.right, value) : left;
      }
      case Op::Not:
        return Any::Of(!Truthy(Eval(n.left, value)));
    }
    return {};
  }

 private:
  void Collect(int rhs, const Any& element, std::vector<Any>& out) const {
    Any got = Eval(rhs, element);
    // Only null is left out, so false, 0 and empty texts stay in the projection's list.
    if (!IsNull(got)) out.push_back(std::move(got));
  }

  static Any FieldOf(const Any& value, const std::string& name) {
    Any v = Follow(value);
    if (!v.has_value() || v.type()->kind != Kind::Record || name.empty()) return {};
    std::string wanted = name;
    // Only a lowercase ASCII first letter is changed, so "name" finds Name while "secret" looks
    // for Secret.
    if (wanted[0] >= 'a' && wanted[0] <= 'z') wanted[0] = static_cast<char>(wanted[0] - 'a' + 'A');
    for (const Field& f : static_cast<const RecordType&>(*v.type()).Fields())
      if (f.name == wanted) return Unwrapped(v.Inner(f.type(), f.at(v.get())));
    return {};
  }

  static Any IndexOf(const Any& value, int32_t index) {
    Any v = Follow(value);
    const ListType* list = AsList(v);
    if (!list) return {};
    const int64_t len = static_cast<int64_t>(list->Len(v.get()));
    // Negative indexes count from the end in 64-bit arithmetic. With length 3, -1 becomes 2, while
    // -4 becomes -1 and is out of range.
    const int64_t i = index < 0 ? index + len : index;
    if (i < 0 || i >= len) return {};
    return Unwrapped(v.Inner(list->Elem(), list->At(v.get(), static_cast<size_t>(i))));
  }

  // The values of a record's public fields in order, or of a map's entries; false for others.
  static bool Members(const Any& v, std::vector<Any>& out) {
    if (!v.has_value()) return false;
    if (v.type()->kind == Kind::Record) {
      for (const Field& f : static_cast<const RecordType&>(*v.type()).Fields())
        if (f.Public()) out.push_back(Unwrapped(v.Inner(f.type(), f.at(v.get()))));
      return true;
    }
    if (v.type()->kind == Kind::Map) {
      const auto& map = static_cast<const MapType&>(*v.type());
      for (const auto& e : map.Entries(v.get()))
        out.push_back(Unwrapped(v.Inner(map.Elem(), e.value)));
      return true;
    }
    return false;
  }

  const std::vector<Node>& nodes_;
};

}  // namespace

support::Result<Any> Search(std::string_view expression, const Any& root) {
  auto tokens = Lex(expression);
  if (!tokens) return support::Fail(tokens.error());
  Parser parser(expression, std::move(*tokens));
  auto top = parser.ParseAll();
  if (!top) return support::Fail(top.error());
  // The root is unwrapped first, so a dynamic root is queried by what it holds.
  return Evaluator(parser.nodes).Eval(*top, Unwrapped(root));
}

}  // namespace objectstorage::awsutil
