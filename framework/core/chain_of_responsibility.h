#pragma once
// A chain of handlers for requests of type T. A request is offered to the first handler; each handler either
// takes it (CanHandle) or passes it to its successor, so exactly the first handler that accepts it processes it,
// and a request nobody accepts is dropped without notice. Post-processing is routed the same way, by asking
// CanHandle again at that moment.
//
// Handlers are shared: the manager holds the first, each handler its successor. A handler appears at most once
// in a chain; adding one that is already there is ignored, since it would close a loop through which an
// unaccepted request would travel forever.

#include <memory>

namespace ostrel::chain {

template <class T>
class IHandler {
 public:
  virtual ~IHandler() = default;
  virtual void Handle(T& request) = 0;
  virtual void PostProcess(T& request) = 0;
  virtual void SetNext(std::shared_ptr<IHandler<T>> nextHandler) = 0;
  virtual bool CanHandle(const T& request) = 0;
};

/// The usual handler: supplies CanHandle and the two phases, the base does the routing.
template <class T>
class HandlerBase : public IHandler<T> {
 public:
  const std::shared_ptr<IHandler<T>>& NextHandler() const { return _nextHandler; }

  void Handle(T& request) final {
    if (CanHandle(request)) {
      ProcessRequest(request);
    } else if (_nextHandler) {
      _nextHandler->Handle(request);
    }
  }
  void PostProcess(T& request) final {
    if (CanHandle(request)) {
      PostProcessRequest(request);
    } else if (_nextHandler) {
      _nextHandler->PostProcess(request);
    }
  }
  /// Replaces any earlier successor.
  void SetNext(std::shared_ptr<IHandler<T>> nextHandler) final { _nextHandler = std::move(nextHandler); }

  bool CanHandle(const T& request) override = 0;

 protected:
  virtual void ProcessRequest(T& request) = 0;
  virtual void PostProcessRequest(T& request) = 0;

 private:
  std::shared_ptr<IHandler<T>> _nextHandler;
};

template <class T>
class ChainManager {
 public:
  /// Appends `handler` after the last handler reached through HandlerBase successors; a handler of another kind
  /// ends that walk and gets the new one as its successor. Null and a handler already met on the walk are
  /// ignored.
  void AddHandler(std::shared_ptr<IHandler<T>> handler) {
    if (!handler) return;
    if (!_firstHandler) {
      _firstHandler = std::move(handler);
      return;
    }
    IHandler<T>* current = _firstHandler.get();
    for (;;) {
      if (current == handler.get()) return;
      auto* base = dynamic_cast<HandlerBase<T>*>(current);
      if (!base || !base->NextHandler()) break;
      current = base->NextHandler().get();
    }
    current->SetNext(std::move(handler));
  }
  /// Nothing when the chain is empty.
  void Process(T& request) {
    if (_firstHandler) _firstHandler->Handle(request);
  }
  void PostProcess(T& request) {
    if (_firstHandler) _firstHandler->PostProcess(request);
  }

 private:
  std::shared_ptr<IHandler<T>> _firstHandler;
};

}  // namespace ostrel::chain
