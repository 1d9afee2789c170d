/*
 * Parses and renders a small action language embedded in text, with {{...}} actions evaluated
 * against JSON data. Lex cuts the source into text and action tokens and applies the "{{- " and "
 * -}}" whitespace trims; Words, ParseOperand and ParsePipeline turn each action into a pipeline of
 * commands; Parser nests them into a Node tree for if, with, range, else and end. Exec then walks
 * the tree, appending to its out string and keeping declared variables on a stack that each
 * control node truncates on exit. RenderTemplate returns its input unchanged whenever parsing or
 * rendering fails.
 */
#include "support/text_template.h"

#include <functional>
#include <map>
#include <vector>

#include "support/fmt.h"
#include "support/strings.h"

namespace support {

namespace {

using json::Value;

// One operand of a command: a field chain, a literal, or a nested pipeline.
struct Operand {
  // kDot is the current data value, kField a key chain from it, kVar a chain from a declared
  // variable, kLiteral a parsed constant, and kFunc a name to call.
  enum Kind { kField, kDot, kLiteral, kFunc, kVar } kind = kDot;
  std::vector<std::string> chain;  // for kField / kVar (after the variable)
  std::string var;                 // "$" or "$name"
  // Left default-constructed for "nil".
  Value literal;
  std::string func;
};

struct Command {
  std::vector<Operand> args;  // args[0] may be a function
};

struct Pipeline {
  std::vector<std::string> decl;  // variables declared with :=
  std::vector<Command> cmds;
};

}  // namespace

struct TextTemplate::Node {
  // kList holds children in order, kText is literal output, kAction prints pipe's result, and kIf,
  // kWith and kRange evaluate pipe to choose between body and else_body.
  enum Kind { kList, kText, kAction, kIf, kRange, kWith } kind = kList;
  std::string text;
  Pipeline pipe;
  std::vector<std::shared_ptr<Node>> children;  // kList
  // else_body is null when there is no {{else}}; an {{else if}} makes it a one-child list holding
  // a nested kIf.
  std::shared_ptr<Node> body, else_body;
};

namespace {

using NodePtr = std::shared_ptr<TextTemplate::Node>;

struct Token {
  enum Kind { kText, kAction } kind;
  std::string text;
};

// Text between actions is kept only when non-empty. "{{-" trims only when followed by a blank, tab
// or newline, so "{{-3}}" keeps the minus and parses as the number -3.
Result<std::vector<Token>> Lex(std::string_view s) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < s.size()) {
    size_t open = s.find("{{", i);
    if (open == std::string_view::npos) {
      out.push_back({Token::kText, std::string(s.substr(i))});
      break;
    }
    std::string text(s.substr(i, open - i));
    size_t start = open + 2;
    bool trim_left = start + 1 < s.size() && s[start] == '-' &&
                     (s[start + 1] == ' ' || s[start + 1] == '\t' || s[start + 1] == '\n');
    if (trim_left) {
      while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n' ||
                               text.back() == '\r'))
        text.pop_back();
      ++start;
    }
    if (!text.empty()) out.push_back({Token::kText, text});
    // Find the closing braces outside quoted strings.
    size_t j = start;
    char quote = 0;
    // Braces inside "..." or `...` do not close the action; a backslash skips the next byte only
    // inside double quotes.
    for (; j + 1 < s.size(); ++j) {
      if (quote) {
        if (s[j] == '\\' && quote == '"')
          ++j;
        else if (s[j] == quote)
          quote = 0;
        continue;
      }
      if (s[j] == '"' || s[j] == '`')
        quote = s[j];
      else if (s[j] == '}' && s[j + 1] == '}')
        break;
    }
    // Reaching the end without }}, or with a quote still open, fails the whole template.
    if (j + 1 >= s.size()) return Fail("template: unclosed action");
    std::string action(s.substr(start, j - start));
    i = j + 2;
    // A trailing " -" drops the '-' and skips all whitespace after }}, so "{{ .x -}}  b" leaves
    // the text "b".
    if (action.size() >= 2 && action.back() == '-' &&
        (action[action.size() - 2] == ' ' || action[action.size() - 2] == '\t' ||
         action[action.size() - 2] == '\n')) {
      action.pop_back();
      while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    }
    out.push_back({Token::kAction, action});
  }
  return out;
}

// Splits an action into words, keeping quoted strings whole.
Result<std::vector<std::string>> Words(std::string_view a) {
  // Each word is non-empty: quoted strings keep their quote marks for Unquote, '|', '(' and ')'
  // stand alone, and any other run ends at whitespace or one of those, so "$i, $e := .x" yields
  // "$i,", "$e", ":=", ".x".
  std::vector<std::string> out;
  size_t i = 0;
  while (i < a.size()) {
    char c = a[i];
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      ++i;
      continue;
    }
    if (c == '"' || c == '`') {
      size_t j = i + 1;
      while (j < a.size() && a[j] != c) {
        if (c == '"' && a[j] == '\\') ++j;
        ++j;
      }
      if (j >= a.size()) return Fail("template: unterminated quoted string");
      out.emplace_back(a.substr(i, j - i + 1));
      i = j + 1;
      continue;
    }
    if (c == '|' || c == '(' || c == ')') {
      out.emplace_back(1, c);
      ++i;
      continue;
    }
    size_t j = i;
    while (j < a.size() && std::string_view(" \t\n\r|()").find(a[j]) == std::string_view::npos) ++j;
    out.emplace_back(a.substr(i, j - i));
    i = j;
  }
  return out;
}

Result<Value> Unquote(const std::string& w) {
  if (w[0] == '`') return Value(w.substr(1, w.size() - 2));
  std::string out;
  for (size_t i = 1; i + 1 < w.size(); ++i) {
    if (w[i] != '\\') {
      out += w[i];
      continue;
    }
    ++i;
    switch (w[i]) {
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      case '"':
        out += '"';
        break;
      default:
        return Fail("template: bad escape in " + w);
    }
  }
  return Value(out);
}

// Classified by the first character, which always exists since Words emits no empty word.
// "$name.a.b" gives var "$name" and chain [a, b]; numbers go through ParseInt in base 10, so "1.5"
// or a lone "-" is rejected; any other bare word is taken as a function name.
Result<Operand> ParseOperand(const std::string& w) {
  Operand op;
  if (w == ".") {
    op.kind = Operand::kDot;
  } else if (w[0] == '.') {
    op.kind = Operand::kField;
    op.chain = Split(std::string_view(w).substr(1), ".");
  } else if (w[0] == '$') {
    op.kind = Operand::kVar;
    auto parts = Split(w, ".");
    op.var = parts[0];
    op.chain.assign(parts.begin() + 1, parts.end());
  } else if (w[0] == '"' || w[0] == '`') {
    auto v = Unquote(w);
    if (!v) return Fail(v.error());
    op.kind = Operand::kLiteral;
    op.literal = *v;
  } else if (w == "true" || w == "false") {
    op.kind = Operand::kLiteral;
    op.literal = w == "true";
  } else if (w == "nil") {
    op.kind = Operand::kLiteral;
  } else if ((w[0] >= '0' && w[0] <= '9') || w[0] == '-') {
    auto i = ParseInt(w);
    if (!i) return Fail("template: bad number " + w);
    op.kind = Operand::kLiteral;
    op.literal = *i;
  } else {
    op.kind = Operand::kFunc;
    op.func = w;
  }
  return op;
}

// Every word before a ":=" found at or after start is a declared variable, with a trailing comma
// dropped and a word left empty, such as a lone ",", ignored. The rest is split on "|" into
// commands; an empty command on either side of a '|' is an error, and parentheses are refused.
Result<Pipeline> ParsePipeline(const std::vector<std::string>& words, size_t start) {
  Pipeline p;
  size_t i = start;
  // "$x := pipeline" or "$i, $e := pipeline"
  for (size_t k = start; k < words.size(); ++k) {
    if (words[k] == ":=") {
      for (size_t d = start; d < k; ++d) {
        std::string v = words[d];
        if (!v.empty() && v.back() == ',') v.pop_back();
        if (!v.empty()) p.decl.push_back(v);
      }
      i = k + 1;
      break;
    }
  }
  Command cmd;
  for (; i < words.size(); ++i) {
    if (words[i] == "|") {
      if (cmd.args.empty()) return Fail("template: missing command in pipeline");
      p.cmds.push_back(std::move(cmd));
      cmd = Command{};
      continue;
    }
    if (words[i] == "(" || words[i] == ")")
      return Fail("template: parenthesized pipelines are not supported");
    auto op = ParseOperand(words[i]);
    if (!op) return Fail(op.error());
    cmd.args.push_back(*op);
  }
  if (cmd.args.empty()) return Fail("template: missing value for command");
  p.cmds.push_back(std::move(cmd));
  return p;
}

// Recursive descent over tokens; pos is shared across nested calls, so each ParseList resumes
// where an inner control body stopped.
struct Parser {
  std::vector<Token> tokens;
  size_t pos = 0;

  // Parses nodes until {{end}} or {{else}}; reports which ended the list.
  Result<NodePtr> ParseList(std::string* terminator, std::vector<std::string>* else_words) {
    // With terminator null, the top level, an {{end}} or {{else}} is an error and running out of
    // tokens is fine; with it set, the opposite holds. else_words gets the whole terminating
    // action so the caller can spot "else if".
    auto list = std::make_shared<TextTemplate::Node>();
    list->kind = TextTemplate::Node::kList;
    while (pos < tokens.size()) {
      const Token& t = tokens[pos++];
      if (t.kind == Token::kText) {
        auto n = std::make_shared<TextTemplate::Node>();
        n->kind = TextTemplate::Node::kText;
        n->text = t.text;
        list->children.push_back(n);
        continue;
      }
      auto words = Words(t.text);
      if (!words) return Fail(words.error());
      if (words->empty()) return Fail("template: missing value for command");
      const std::string& head = (*words)[0];
      if (head.starts_with("/*")) continue;  // a comment
      if (head == "end" || head == "else") {
        if (!terminator) return Fail("template: unexpected {{" + head + "}}");
        *terminator = head;
        if (else_words) *else_words = *words;
        return list;
      }
      if (head == "if" || head == "range" || head == "with") {
        auto n = std::make_shared<TextTemplate::Node>();
        n->kind = head == "if"      ? TextTemplate::Node::kIf
                  : head == "range" ? TextTemplate::Node::kRange
                                    : TextTemplate::Node::kWith;
        // Parsing from index 1 skips the keyword; the body is parsed at once, so each nested block
        // consumes its own {{end}}.
        auto pipe = ParsePipeline(*words, 1);
        if (!pipe) return Fail(pipe.error());
        n->pipe = *pipe;
        auto r = ParseControlBody(n);
        if (!r) return Fail(r.error());
        list->children.push_back(n);
        continue;
      }
      auto pipe = ParsePipeline(*words, 0);
      if (!pipe) return Fail(pipe.error());
      auto n = std::make_shared<TextTemplate::Node>();
      n->kind = TextTemplate::Node::kAction;
      n->pipe = *pipe;
      list->children.push_back(n);
    }
    if (terminator) return Fail("template: unexpected EOF");
    return list;
  }

  // Fills body up to {{else}} or {{end}}; after a plain {{else}} the else branch must end with
  // {{end}}, so a second {{else}} there is rejected.
  Result<bool> ParseControlBody(const NodePtr& n) {
    std::string term;
    std::vector<std::string> else_words;
    auto body = ParseList(&term, &else_words);
    if (!body) return Fail(body.error());
    n->body = *body;
    if (term == "else") {
      if (else_words.size() > 1 && else_words[1] == "if") {
        // {{else if x}} nests an if that shares our {{end}}.
        auto inner = std::make_shared<TextTemplate::Node>();
        inner->kind = TextTemplate::Node::kIf;
        auto pipe = ParsePipeline(else_words, 2);
        if (!pipe) return Fail(pipe.error());
        inner->pipe = *pipe;
        auto r = ParseControlBody(inner);
        if (!r) return Fail(r.error());
        auto wrap = std::make_shared<TextTemplate::Node>();
        wrap->kind = TextTemplate::Node::kList;
        wrap->children.push_back(inner);
        n->else_body = wrap;
        return true;
      }
      auto else_body = ParseList(&term, nullptr);
      if (!else_body) return Fail(else_body.error());
      if (term != "end") return Fail("template: expected {{end}}");
      n->else_body = *else_body;
    }
    return true;
  }
};

// False for null, false, zero, an empty string and an empty array or object; any other value is
// true.
bool Truth(const Value& v) {
  switch (v.type()) {
    case Value::value_t::null:
      return false;
    case Value::value_t::boolean:
      return v.get<bool>();
    case Value::value_t::number_integer:
      return v.get<int64_t>() != 0;
    case Value::value_t::number_unsigned:
      return v.get<uint64_t>() != 0;
    case Value::value_t::number_float:
      return v.get<double>() != 0;
    case Value::value_t::string:
      return !v.get_ref<const std::string&>().empty();
    case Value::value_t::array:
    case Value::value_t::object:
      return !v.empty();
    default:
      return false;
  }
}

// Strings print without quotes; every other value goes through FormatValue.
std::string Print(const Value& v) {
  if (v.is_string()) return v.get<std::string>();
  return FormatValue(FmtArg::FromJson(v));
}

struct Missing {};

// vars is a stack searched from the top, so a later declaration of a name shadows an earlier one
// until the stack is resized back.
struct Exec {
  std::string out;
  std::vector<std::pair<std::string, Value>> vars;

  // Looks up a field; `missing` is set when a key is absent.
  Value Field(const Value& base, const std::vector<std::string>& chain, bool& missing) {
    // Walks the chain through nested objects; a non-object along the way or an absent key yields a
    // default Value and sets missing, which Walk prints as "<no value>".
    const Value* cur = &base;
    for (const auto& name : chain) {
      if (!cur->is_object()) {
        missing = true;
        return Value();
      }
      auto it = cur->find(name);
      if (it == cur->end()) {
        missing = true;
        return Value();
      }
      cur = &*it;
    }
    return *cur;
  }

  // Variables resolve to their newest binding; a function name in argument position is an error
  // because only a command's first word may call.
  Result<Value> Eval(const Operand& op, const Value& dot, bool& missing) {
    switch (op.kind) {
      case Operand::kDot:
        return dot;
      case Operand::kField:
        return Field(dot, op.chain, missing);
      case Operand::kLiteral:
        return op.literal;
      case Operand::kVar:
        for (auto it = vars.rbegin(); it != vars.rend(); ++it)
          if (it->first == op.var) return Field(it->second, op.chain, missing);
        return Fail("template: undefined variable " + op.var);
      case Operand::kFunc:
        return Fail("template: function " + op.func + " used as a value");
    }
    return Value();
  }

  Result<Value> Call(const std::string& fn, const std::vector<Value>& a) {
    if (fn == "join") {
      if (a.size() != 2 || !a[1].is_string()) return Fail("template: join takes a list and a text");
      std::vector<std::string> parts;
      // A first argument that is not an array joins nothing and gives an empty string.
      if (a[0].is_array())
        for (const auto& e : a[0]) parts.push_back(Print(e));
      return Value(Join(parts, a[1].get<std::string>()));
    }
    if (fn == "len") {
      if (a.size() != 1) return Fail("template: len takes one value");
      if (a[0].is_string())
        return Value(static_cast<int64_t>(a[0].get_ref<const std::string&>().size()));
      // Other values report size(), with null counted as 0.
      return Value(static_cast<int64_t>(a[0].is_null() ? 0 : a[0].size()));
    }
    if (fn == "not") {
      if (a.size() != 1) return Fail("template: not takes one value");
      return Value(!Truth(a[0]));
    }
    // Returns the first value whose truth settles the result, false for and, true for or, else the
    // last value: and 1 0 2 gives 0.
    if (fn == "and" || fn == "or") {
      if (a.empty()) return Fail("template: " + fn + " needs values");
      for (const auto& v : a)
        if (Truth(v) == (fn == "or")) return v;
      return a.back();
    }
    if (fn == "eq" || fn == "ne") {
      if (a.size() < 2) return Fail("template: " + fn + " needs two values");
      bool eq = false;
      // eq is true when the first value equals any later one, so eq .x 1 2 tests membership.
      for (size_t i = 1; i < a.size(); ++i) eq = eq || a[0] == a[i];
      return Value(fn == "eq" ? eq : !eq);
    }
    if (fn == "print") {
      std::string s;
      for (size_t i = 0; i < a.size(); ++i) {
        // A blank goes only between two adjacent non-string values: print 1 2 "x" 3 gives "1 2x3".
        if (i && !a[i].is_string() && !a[i - 1].is_string()) s += ' ';
        s += Print(a[i]);
      }
      return Value(s);
    }
    return Fail("template: function \"" + fn + "\" not defined");
  }

  // Commands run left to right, and each function command gets its evaluated arguments followed by
  // the previous command's result, so .x | print "a" calls print with "a" then x. Missing keys
  // among function arguments are ignored; only a plain value command can leave missing set for the
  // caller.
  Result<Value> Run(const Pipeline& p, const Value& dot, bool& missing) {
    Value result;
    bool have = false;
    for (const auto& cmd : p.cmds) {
      if (cmd.args[0].kind == Operand::kFunc) {
        std::vector<Value> a;
        for (size_t i = 1; i < cmd.args.size(); ++i) {
          bool m = false;
          auto v = Eval(cmd.args[i], dot, m);
          if (!v) return v;
          a.push_back(*v);
        }
        if (have) a.push_back(result);
        auto r = Call(cmd.args[0].func, a);
        if (!r) return r;
        result = *r;
        missing = false;
      } else {
        if (cmd.args.size() > 1) return Fail("template: can't give arguments to a non-function");
        missing = false;
        auto v = Eval(cmd.args[0], dot, missing);
        if (!v) return v;
        result = *v;
      }
      have = true;
    }
    // Declarations bind the final result after the whole pipeline and stay visible until an
    // enclosing if, with or range resizes the stack.
    for (const auto& d : p.decl) vars.emplace_back(d, result);
    return result;
  }

  // Returns an Error that tests true when set; the first error stops the walk and propagates up.
  Error Walk(const TextTemplate::Node& n, const Value& dot) {
    switch (n.kind) {
      case TextTemplate::Node::kList:
        for (const auto& c : n.children)
          if (auto e = Walk(*c, dot)) return e;
        return {};
      case TextTemplate::Node::kText:
        out += n.text;
        return {};
      case TextTemplate::Node::kAction: {
        bool missing = false;
        auto v = Run(n.pipe, dot, missing);
        if (!v) return v.error();
        // A declaring action only binds and prints nothing.
        if (!n.pipe.decl.empty()) return {};
        out += missing ? "<no value>" : Print(*v);
        return {};
      }
      case TextTemplate::Node::kIf:
      case TextTemplate::Node::kWith: {
        // mark lets variables declared in the pipeline or in either branch vanish on exit.
        size_t mark = vars.size();
        bool missing = false;
        auto v = Run(n.pipe, dot, missing);
        if (!v) return v.error();
        Error e;
        // with runs its body with dot set to the pipeline's value; if keeps the outer dot.
        if (Truth(*v))
          e = Walk(*n.body, n.kind == TextTemplate::Node::kWith ? *v : dot);
        else if (n.else_body)
          e = Walk(*n.else_body, dot);
        vars.resize(mark);
        return e;
      }
      case TextTemplate::Node::kRange: {
        size_t mark = vars.size();
        // The declarations are removed from a copy of the pipeline so Run does not bind the whole
        // collection; they are bound per element instead.
        Pipeline p = n.pipe;
        std::vector<std::string> decl = p.decl;
        p.decl.clear();
        bool missing = false;
        auto v = Run(p, dot, missing);
        if (!v) return v.error();
        Error e;
        if (!Truth(*v)) {
          if (n.else_body) e = Walk(*n.else_body, dot);
        } else if (v->is_array() || v->is_object()) {
          size_t index = 0;
          // One declared name gets each element; two get the index for arrays or the key for
          // objects, then the element. Bindings are dropped after each pass, and the loop stops at
          // the first error.
          for (auto it = v->begin(); it != v->end() && !e; ++it, ++index) {
            size_t inner = vars.size();
            Value key = v->is_array() ? Value(static_cast<int64_t>(index)) : Value(it.key());
            if (decl.size() == 1) vars.emplace_back(decl[0], it.value());
            if (decl.size() >= 2) {
              vars.emplace_back(decl[0], key);
              vars.emplace_back(decl[1], it.value());
            }
            e = Walk(*n.body, it.value());
            vars.resize(inner);
          }
        } else {
          // A true scalar, such as a non-zero number or non-empty string, cannot be ranged over.
          e = Error::New("template: range can't iterate over " + Print(*v));
        }
        vars.resize(mark);
        return e;
      }
    }
    return {};
  }
};

}  // namespace

// The top-level ParseList gets no terminator, so a stray {{end}} or {{else}} fails the parse.
Result<TextTemplate> TextTemplate::Parse(std::string_view text) {
  auto tokens = Lex(text);
  if (!tokens) return Fail(tokens.error());
  Parser p{std::move(*tokens)};
  auto root = p.ParseList(nullptr, nullptr);
  if (!root) return Fail(root.error());
  TextTemplate t;
  t.root_ = *root;
  return t;
}

Result<std::string> TextTemplate::Render(const json::Value& data) const {
  Exec ex;
  // "$" sits at the bottom of the stack and so refers to the root data in every scope.
  ex.vars.emplace_back("$", data);
  if (root_) {
    if (auto e = ex.Walk(*root_, data)) return Fail(e);
  }
  return std::move(ex.out);
}

// Text without "{{" skips parsing; a parse or render failure returns the input text as is, so
// callers never see an error.
std::string RenderTemplate(std::string_view text, const json::Value& data) {
  if (text.find("{{") == std::string_view::npos) return std::string(text);
  auto t = TextTemplate::Parse(text);
  if (!t) return std::string(text);
  auto r = t->Render(data);
  return r ? *r : std::string(text);
}

}  // namespace support
