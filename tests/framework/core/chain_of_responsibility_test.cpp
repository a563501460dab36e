/*
 * Checks how a chain of handlers passes a request along, using handlers that write their name into
 * the request's log. ChainManager links handlers in the order they are added; a request then
 * travels from the first until one accepts it, and post-processing makes a second, separate pass.
 * The log therefore shows both who acted and in which order.
 */
#include "framework/core/chain_of_responsibility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ostrel::chain {
namespace {

// The kind selects the handler, and the log collects what the handlers did. Tests use a new
// request per case so that entries do not mix.
struct Request {
  int kind = 0;
  std::vector<std::string> log;
};

/// Accepts requests of the kinds it lists; `accepting` can change between the two phases.
class KindHandler : public HandlerBase<Request> {
 public:
  // In the initialisers the name in brackets is the parameter and the one outside is the member,
  // so the arguments are moved into the fields.
  KindHandler(std::string name, std::vector<int> kinds) : name(std::move(name)), kinds(std::move(kinds)) {}
  // Asked in both the processing and the post-processing pass, so changing accepting between them
  // changes the answer.
  bool CanHandle(const Request& r) override {
    return accepting && std::find(kinds.begin(), kinds.end(), r.kind) != kinds.end();
  }
  bool accepting = true;

 protected:
  void ProcessRequest(Request& r) override { r.log.push_back(name); }
  void PostProcessRequest(Request& r) override { r.log.push_back("post " + name); }

 private:
  std::string name;
  std::vector<int> kinds;
};

/// A handler that does not derive from the base: it ends the walk of AddHandler.
class PlainHandler : public IHandler<Request> {
 public:
  void Handle(Request& r) override {
    r.log.push_back("plain");
    // Forwards without asking CanHandle, so this handler logs the request and still lets a later
    // one process it.
    if (next) next->Handle(r);
  }
  // Neither logs nor forwards, so a post-processing pass that reaches this handler ends here.
  void PostProcess(Request& r) override {}
  void SetNext(std::shared_ptr<IHandler<Request>> nextHandler) override { next = std::move(nextHandler); }
  bool CanHandle(const Request&) override { return false; }
  std::shared_ptr<IHandler<Request>> next;
};

// B and C both accept kind 2, but B comes first, so C must not appear in the log. Kind 3 passes A
// and B and reaches C.
TEST(ChainOfResponsibilityTest, TheFirstHandlerThatAcceptsProcessesAlone) {
  ChainManager<Request> chain;
  auto a = std::make_shared<KindHandler>("A", std::vector{1});
  auto b = std::make_shared<KindHandler>("B", std::vector{2});
  auto c = std::make_shared<KindHandler>("C", std::vector{2, 3});
  chain.AddHandler(a);
  chain.AddHandler(b);
  chain.AddHandler(c);
  EXPECT_EQ(b->NextHandler(), c);

  struct Case {
    int kind;
    std::vector<std::string> expected;
  };
  for (const Case& k : {Case{1, {"A", "post A"}}, Case{2, {"B", "post B"}}, Case{3, {"C", "post C"}},
                        Case{9, {}}}) {  // nobody accepts: dropped without notice
    Request r{k.kind, {}};
    chain.Process(r);
    chain.PostProcess(r);
    EXPECT_EQ(r.log, k.expected) << "kind " << k.kind;
  }
}

// The handler that processed a request is not remembered. B handles it, then stops accepting, so
// the second pass moves on and C post-processes a request it never processed.
TEST(ChainOfResponsibilityTest, PostProcessingAsksCanHandleAgain) {
  ChainManager<Request> chain;
  auto b = std::make_shared<KindHandler>("B", std::vector{2});
  auto c = std::make_shared<KindHandler>("C", std::vector{2});
  chain.AddHandler(b);
  chain.AddHandler(c);
  Request r{2, {}};
  chain.Process(r);
  b->accepting = false;
  chain.PostProcess(r);
  EXPECT_EQ(r.log, (std::vector<std::string>{"B", "post C"}));
}

// Covers three inputs that must change nothing: a request to an empty chain, a handler that is
// already linked, and a null handler.
TEST(ChainOfResponsibilityTest, EmptyChainAndRepeatedHandlerAreHarmless) {
  ChainManager<Request> empty;
  Request r{1, {}};
  empty.Process(r);
  empty.PostProcess(r);
  EXPECT_TRUE(r.log.empty());

  // Adding a handler twice would close a loop that an unaccepted request travels forever.
  ChainManager<Request> chain;
  auto a = std::make_shared<KindHandler>("A", std::vector{1});
  auto b = std::make_shared<KindHandler>("B", std::vector{2});
  chain.AddHandler(a);
  chain.AddHandler(b);
  chain.AddHandler(a);
  chain.AddHandler(b);
  chain.AddHandler(nullptr);
  // B is still the last handler, which shows that the second A was not linked behind it.
  EXPECT_EQ(b->NextHandler(), nullptr);
  Request unaccepted{9, {}};
  chain.Process(unaccepted);
  EXPECT_TRUE(unaccepted.log.empty());
}

// A refuses kind 3 and passes it on, the plain handler logs and forwards it, and C accepts. This
// shows that a handler without the common base can sit in the middle of a chain.
TEST(ChainOfResponsibilityTest, AHandlerOfAnotherKindEndsTheWalkAndTakesTheNewOne) {
  ChainManager<Request> chain;
  auto a = std::make_shared<KindHandler>("A", std::vector{1});
  auto plain = std::make_shared<PlainHandler>();
  auto c = std::make_shared<KindHandler>("C", std::vector{3});
  chain.AddHandler(a);
  chain.AddHandler(plain);
  chain.AddHandler(c);
  EXPECT_EQ(plain->next, c);
  Request r{3, {}};
  chain.Process(r);
  EXPECT_EQ(r.log, (std::vector<std::string>{"plain", "C"}));
}

}  // namespace
}  // namespace ostrel::chain
