/*
 * Drives the prompt dialogue end to end: each case fills a pipe with the answer bytes, hands its
 * read end to NewPrompt or NewChoicesPrompt, and then checks three things: the destination, the
 * returned error and the exact text the BufferWriter collected. The expected texts show the
 * trimmed answer after the question, each complaint on its own line, and the question written
 * again before each new read. Colours are switched off in SetUp, so these texts hold no colour
 * sequences.
 */
#include "hostkit/terminal/prompt.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <any>
#include <cstdint>

#include "hostkit/terminal/colors.h"

namespace hostkit::terminal {
namespace {

// Input from a pipe holding the given bytes, closed after them.
class PipedInput {
 public:
  // The whole input is written before any prompt reads, and the write end is closed at once, so a
  // read past these bytes sees the end of input instead of waiting. An input larger than the
  // pipe's buffer would block this write, because nothing reads it yet.
  explicit PipedInput(const std::string& bytes) {
    int fds[2];
    if (pipe(fds) != 0) std::abort();
    if (write(fds[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      std::abort();
    close(fds[1]);
    fd_ = fds[0];
  }
  ~PipedInput() { close(fd_); }
  int fd() const { return fd_; }

 private:
  int fd_;
};

class PromptTest : public ::testing::Test {
 protected:
  // SetUserAskedForColors("false") only takes effect once InitColorSupport runs again; it gets an
  // empty environment map, so the host's environment cannot turn colours back on.
  void SetUp() override {
    SetUserAskedForColors("false");
    InitColorSupport(MapEnvironment{});
  }
  // Shared by every case of a test, so loops clear it before each case whose shown text they
  // compare.
  BufferWriter out;
};

TEST_F(PromptTest, YesNoConfirmationLikeTheCommandsAskIt) {
  struct Case {
    std::string input;
    bool want;
    std::string shown;
  } cases[] = {
      {"y\n", true, "Delete? [y/N]> y\n"},
      {"YeS\n", true, "Delete? [y/N]> YeS\n"},
      {"n\n", false, "Delete? [y/N]> n\n"},
      {"No\n", false, "Delete? [y/N]> No\n"},
      {"\n", false, "Delete? [y/N]> \n"},
      {"maybe\nyes\n", true,
       "Delete? [y/N]> maybe\nPlease enter 'y', 'n', 'yes' or 'no'.\nDelete? [y/N]> yes\n"},
      {"  y \r\n", true, "Delete? [y/N]> y\n"},
  };
  for (const Case& c : cases) {
    out.clear();
    PipedInput in(c.input);
    bool answer = false;
    // Default options: the answer is not Required, so an empty line is accepted and leaves the
    // answer at its starting false. Looping is on, so "maybe" gets the complaint and a second
    // question, whose "yes" is then read from the same pipe.
    EXPECT_FALSE(NewPrompt("Delete?", {}, in.fd(), out).Resolve(&answer)) << c.input;
    EXPECT_EQ(answer, c.want) << c.input;
    EXPECT_EQ(out.str(), c.shown);
  }
}

// The hint follows the destination. A bool shows [Y/n] when true and [y/N] when false, or [y/n]
// when Required. Other types show their current value in parentheses, with () for an empty text.
// Required on a non-bool, or HideDefault, leaves just "Q>".
TEST_F(PromptTest, QuestionShowsTheCurrentValueOrHint) {
  struct Case {
    bool required, hide_default;
    Destination destination;
    std::string shown;
  };
  // Destination keeps only pointers, so these values must outlive the cases array that points at
  // them.
  bool yes = true, no = false;
  std::string empty, text = "abc";
  int64_t number = -5;
  double ratio = 1.5;
  const Case cases[] = {
      {false, false, &yes, "Q [Y/n]> \n"},   {false, false, &no, "Q [y/N]> \n"},
      {true, false, &no, "Q [y/n]> \n"},     {false, false, &empty, "Q ()> \n"},
      {false, false, &text, "Q (abc)> \n"},  {false, false, &number, "Q (-5)> \n"},
      {false, false, &ratio, "Q (1.5)> \n"}, {true, false, &text, "Q> \n"},
      {false, true, &yes, "Q> \n"},
  };
  for (const Case& c : cases) {
    out.clear();
    PipedInput in("\n");
    PromptOptions options;
    options.Required = c.required;
    options.HideDefault = c.hide_default;
    // With NoLoop the single empty line returns ErrInputEmpty for the Required cases, instead of
    // asking again and then failing at the end of the input.
    options.NoLoop = true;
    support::Error err = NewPrompt("Q", options, in.fd(), out).Resolve(c.destination);
    EXPECT_EQ(out.str(), c.shown);
    EXPECT_EQ(IsError(err, ErrInputEmpty), c.required) << c.shown;
  }
  EXPECT_EQ(text, "abc");  // an empty answer leaves the destination alone
}

TEST_F(PromptTest, ConvertsIntoTypedDestinations) {
  int8_t i8 = 0;
  uint16_t u16 = 0;
  int64_t i64 = 0;
  uint64_t u64 = 0;
  float f32 = 0;
  double f64 = 0;
  // Each std::any answer replaces its content with a value of the same type: the any_cast<int>
  // below succeeds only because the parsed 12 was stored as an int.
  std::any held_int = 7, held_text = std::string("x");
  struct Case {
    std::string input;
    Destination destination;
    support::Error error;
  } cases[] = {
      {"-128", &i8, {}},
      {"128", &i8, ErrInputNotNumber},  // out of the destination's range: no wrapping
      {"65535", &u16, {}},
      {"-1", &u16, ErrInputNotNumber},
      {"+42", &i64, {}},
      {"0x10", &i64, ErrInputNotNumber},
      {"18446744073709551615", &u64, {}},
      {"2.5", &f32, {}},
      {"1e3", &f64, {}},
      {"abc", &f64, ErrInputNotFloatNumber},
      {"12", &held_int, {}},
      {"twelve", &held_int, ErrInputNotNumber},
      {"new text", &held_text, {}},
  };
  // The cases share their destinations and nothing is cleared, so the checks after the loop see
  // each destination as left by its last case.
  for (Case& c : cases) {
    PipedInput in(c.input + "\n");
    PromptOptions options;
    // NoLoop makes a rejected answer return its error at once; looping would ask again and hit the
    // end of the one-line pipe.
    options.NoLoop = true;
    support::Error err = NewPrompt("N", options, in.fd(), out).Resolve(c.destination);
    if (c.error)
      EXPECT_TRUE(IsError(err, c.error)) << c.input << ": " << err.Text();
    else
      EXPECT_FALSE(err) << c.input << ": " << err.Text();
  }
  EXPECT_EQ(i8, -128);
  EXPECT_EQ(u16, 65535);
  EXPECT_EQ(i64, 42);
  EXPECT_EQ(u64, UINT64_MAX);
  EXPECT_EQ(f32, 2.5f);
  EXPECT_EQ(f64, 1000.0);
  EXPECT_EQ(std::any_cast<int>(held_int), 12);
  EXPECT_EQ(std::any_cast<std::string>(held_text), "new text");
}

// Required hides the current 0, so the question is just "How many>". The empty line is answered
// with "Please enter value." and "abc" with "Please enter a valid number."; the third line is
// accepted.
TEST_F(PromptTest, LoopsWithComplaintsUntilAnAnswerIsUsable) {
  PipedInput in("\nabc\n7\n");
  PromptOptions options;
  options.Required = true;
  int count = 0;
  EXPECT_FALSE(NewPrompt("How many", options, in.fd(), out).Resolve(&count));
  EXPECT_EQ(count, 7);
  EXPECT_EQ(out.str(),
            "How many> \nPlease enter value.\n"
            "How many> abc\nPlease enter a valid number.\n"
            "How many> 7\n");

  out.clear();
  PipedInput again("bad\ngood\n");
  PromptOptions checked;
  // The check's error text is written as the complaint, and the question is asked again; "Word ()"
  // shows the still empty destination.
  checked.ValidateFunc = [](const std::string& answer) {
    return answer == "bad" ? support::Error::New("no bad words") : support::Error();
  };
  std::string word;
  EXPECT_FALSE(NewPrompt("Word", checked, again.fd(), out).Resolve(&word));
  EXPECT_EQ(word, "good");
  EXPECT_EQ(out.str(), "Word ()> bad\nno bad words\nWord ()> good\n");
}

// Both an input without bytes and one that ends without a line feed fail as "EOF". The destination
// stays "kept", and the question is followed only by a line break.
TEST_F(PromptTest, ReadFailuresEndTheDialogue) {
  for (std::string input : {"", "partial"}) {
    out.clear();
    PipedInput in(input);
    std::string answer = "kept";
    support::Error err = NewPrompt("Q", {}, in.fd(), out).Resolve(&answer);
    EXPECT_EQ(err.Text(), "Could not read from input: EOF");
    EXPECT_EQ(answer, "kept");
    EXPECT_EQ(out.str(), "Q (kept)> \n");
  }
  std::string answer;
  // Reading the descriptor -1 fails, and the message carries the system's text for that error.
  EXPECT_EQ(NewPrompt("Q", {}, -1, out).Resolve(&answer).Text(),
            "Could not read from input: Bad file descriptor");
}

// Both prompts read from one pipe. Because bytes are read one at a time, the first prompt stops at
// its line feed and leaves "second\n" for the second prompt.
TEST_F(PromptTest, TwoPromptsOverOnePipeEachGetTheirOwnLine) {
  PipedInput in("first\nsecond\n");
  std::string a, b;
  PromptOptions options;
  options.HideDefault = true;
  EXPECT_FALSE(NewPrompt("A", options, in.fd(), out).Resolve(&a));
  EXPECT_FALSE(NewPrompt("B", options, in.fd(), out).Resolve(&b));
  EXPECT_EQ(a, "first");
  EXPECT_EQ(b, "second");
  EXPECT_EQ(out.str(), "A> first\nB> second\n");
}

// From a pipe, hidden input writes no answer, only the line break; the trailing blank is trimmed
// from the stored answer.
TEST_F(PromptTest, HiddenInputFromAPipeWritesOnlyTheLineBreak) {
  PipedInput in("s3cret \n");
  PromptOptions options;
  options.HideInput = true;
  options.HideDefault = true;
  std::string secret;
  EXPECT_FALSE(NewPrompt("Password", options, in.fd(), out).Resolve(&secret));
  EXPECT_EQ(secret, "s3cret");
  EXPECT_EQ(out.str(), "Password> \n");
}

// Out-of-range "4" and non-numeric "x" get the same complaint, and the message, the numbered list
// and the question are all written again before each read.
TEST_F(PromptTest, ChoicesDialogue) {
  const std::vector<std::string> choices = {"red", "green", "blue"};
  PipedInput in("4\nx\n2\n");
  std::string colour = "none";
  EXPECT_FALSE(NewChoicesPrompt("Colour?", choices, {}, in.fd(), out).Resolve(&colour));
  EXPECT_EQ(colour, "green");
  const std::string question = "Colour?\n1. red\n2. green\n3. blue\nEnter a number ()> ";
  EXPECT_EQ(out.str(), question + "4\nPlease enter a number between 1 to 3.\n" + question +
                           "x\nPlease enter a number between 1 to 3.\n" + question + "2\n");

  out.clear();
  // An empty answer keeps "blue", and the question shows its position in the list, 2, as the
  // current value.
  PipedInput once("\n");
  colour = "blue";
  EXPECT_FALSE(NewChoicesPrompt("C", {"a", "blue"}, {}, once.fd(), out).Resolve(&colour));
  EXPECT_EQ(colour, "blue");
  EXPECT_EQ(out.str(), "C\n1. a\n2. blue\nEnter a number (2)> \n");

  PromptOptions no_loop;
  no_loop.NoLoop = true;
  // With NoLoop, "0" returns ErrInputOutOfRange; out is not cleared, since this case checks only
  // the error.
  PipedInput zero("0\n");
  EXPECT_TRUE(IsError(NewChoicesPrompt("C", choices, no_loop, zero.fd(), out).Resolve(&colour),
                      ErrInputOutOfRange));
}

TEST_F(PromptTest, UnusableDestinationsFailBeforeAnythingIsShown) {
  PipedInput in("1\n");
  std::any unknown = std::vector<int>{1};
  int number = 0;
  std::string* no_text = nullptr;
  EXPECT_EQ(NewPrompt("Q", {}, in.fd(), out).Resolve(nullptr).Text(),
            "Q (invalid destination: nil)");
  EXPECT_EQ(NewPrompt("Q", {}, in.fd(), out).Resolve(no_text).Text(),
            "Q (invalid destination: nil)");
  EXPECT_EQ(NewPrompt("Q", {}, in.fd(), out).Resolve(&unknown).Text(),
            "Q (invalid destination: pointer to an interface of an unknown type "
            "std::vector<int, std::allocator<int> >)");
  // A choices prompt rejects an int destination, although a single-value prompt accepts one, as
  // the looping test shows.
  EXPECT_EQ(NewChoicesPrompt("C", {"a"}, {}, in.fd(), out).Resolve(&number).Text(),
            "C (unsupported destination type: *int32)");
  // None of the four rejected calls wrote anything, not even the question.
  EXPECT_EQ(out.str(), "");
}

}  // namespace
}  // namespace hostkit::terminal
