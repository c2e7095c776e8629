#pragma once
#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/http/HttpConnection.h"
#include "platform/http/HttpPeerLimit.h"
#include "platform/http/HttpRequestParser.h"
#include "platform/http/HttpResponsePlan.h"
#include "platform/http/HttpServerTimeouts.h"

namespace platform {

// One accepted connection's socket work: reads request heads line by line, asks the handler for each
// response, writes it and keeps or closes the connection. All of it runs on the server's connection
// strand, which the socket and the timer are bound to; every pending operation holds the object
// through shared_from_this, so it lives exactly as long as something is in flight.
//
// One timer serves every time-out. It carries a deadline (a line must arrive, a text must be written,
// or the body's next bytes must go out); a later deadline only moves the number, and the timer catches
// up when it fires, so a request costs no timer operations in the common case.
class HttpServerConnection : public std::enable_shared_from_this<HttpServerConnection> {
 public:
  HttpServerConnection(boost::asio::ip::tcp::socket socket, std::shared_ptr<HttpConnection> handler,
                       HttpServerTimeouts timeouts, HttpPeerLimit::Pass pass);

  // Starts reading the first request. On the connection strand.
  void start();

 private:
  using TimePoint = std::chrono::steady_clock::time_point;
  static constexpr std::size_t kInputCapacity = 16384;
  static constexpr std::size_t kPieceLength = 131072;
  // Bodies up to this length are copied and go out with their header in one write; longer ones that
  // lie in a file are sent from it by the kernel.
  static constexpr std::uint64_t kCopyLimit = 16384;

  void readMore();
  void takeLines();
  void answer(const HttpRequest& request);
  void send(HttpResponsePlan plan, std::shared_ptr<HttpResponse> response, Persistence persistence);
  void writeSegment();
  void writeText(const std::string& text, std::size_t pieceLength);
  void writePiece();
  void sendFilePiece();
  // The completion condition of every write: the text's time-out runs until the text is out, then each
  // piece of the body that goes out restarts the body's.
  std::size_t noteWritten(const boost::system::error_code& error, std::size_t written);
  void onWritten(const boost::system::error_code& error);
  // Reads the next piece of the current segment's range into the piece buffer; its length, 0 when
  // the range is done or the read failed (failed_).
  std::size_t readPiece();
  void finishResponse();
  // Stops sending, then reads and drops what the client still sends until it closes or the line
  // time-out passes, so the response is not lost to a reset.
  void lingerThenClose();
  void drain();
  void close();

  void setDeadline(TimePoint deadline);
  void waitForDeadline();
  void expireAfter(std::chrono::milliseconds timeout);
  [[nodiscard]] static TimePoint never() { return TimePoint::max(); }

  boost::asio::ip::tcp::socket socket_;
  boost::asio::steady_timer timer_;
  TimePoint deadline_ = never();
  std::shared_ptr<HttpConnection> handler_;
  HttpServerTimeouts timeouts_;
  HttpPeerLimit::Pass pass_;
  bool closed_ = false;

  std::array<char, kInputCapacity> input_{};
  std::size_t inputBegin_ = 0;
  std::size_t inputEnd_ = 0;
  HttpRequestParser parser_;

  std::optional<HttpResponsePlan> plan_;
  std::shared_ptr<HttpResponse> response_;
  Persistence persistence_ = Persistence::KeepAlive;
  std::size_t segment_ = 0;
  std::uint64_t rangeDone_ = 0;
  std::size_t textInFlight_ = 0;
  bool fromFile_ = false;
  bool failed_ = false;
  std::vector<char> piece_;
};

}  // namespace platform
