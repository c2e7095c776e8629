/*
 * Runs one accepted connection as a loop: readMore fills the input buffer, takeLines feeds it to
 * the parser, answer turns each complete request into a response plan, and send walks that plan's
 * segments, each a text followed by an optional byte range of the body. Ranges that are short or
 * have no file descriptor are read through readData into the piece buffer; longer file ranges go
 * out through sendfile. After the last segment, finishResponse either parses the next request or
 * lingers and closes. Every stage moves the one deadline through expireAfter, and every pending
 * handler holds shared_from_this.
 */
#include "HttpServerConnection.h"

#include <sys/sendfile.h>

#include <algorithm>
#include <boost/asio/write.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <exception>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Log.h"
#include "platform/http/HttpDate.h"

namespace platform {
namespace {

namespace asio = boost::asio;
using boost::system::error_code;

// Handed to HttpResponsePlan::forResponse as its boundary generator; each call gives a fresh
// random UUID in upper case.
std::string newBoundary() {
  std::string text = boost::uuids::to_string(boost::uuids::random_generator()());
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
  return text;
}

// The text changes once a second; the server's one thread keeps the last one.
std::string dateNow() {
  // Starts at -1 so the first call always formats; calls at 100.2 and 100.9 seconds both floor to
  // 100, and the second reuses the text.
  thread_local double second = -1;
  thread_local std::string text;
  double now = std::floor(Clock::current().secondsSince1970());
  if (now != second) {
    second = now;
    text = httpDate(now);
  }
  return text;
}

}  // namespace

// The timer takes the socket's executor, so its waits run on the same strand as the socket's reads
// and writes.
HttpServerConnection::HttpServerConnection(asio::ip::tcp::socket socket, std::shared_ptr<HttpConnection> handler,
                                           HttpServerTimeouts timeouts, HttpPeerLimit::Pass pass)
    : socket_(std::move(socket)),
      timer_(socket_.get_executor()),
      handler_(std::move(handler)),
      timeouts_(timeouts),
      pass_(std::move(pass)) {}

void HttpServerConnection::start() {
  error_code ignored;
  socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
  // sendfile is called on the socket directly and must not block the strand.
  socket_.native_non_blocking(true, ignored);
  // Set directly, not through setDeadline, which only ever moves the timer earlier; the one wait
  // loop started next lasts the whole connection.
  deadline_ = std::chrono::steady_clock::now() + timeouts_.line;
  timer_.expires_at(deadline_);
  waitForDeadline();
  readMore();
}

// Reading ------------------------------------------------------------------------------------------

void HttpServerConnection::readMore() {
  // Moves the unparsed bytes to the front so the read fills the free tail: begin 100 and end 150
  // become begin 0 and end 50.
  if (inputBegin_ > 0) {
    std::memmove(input_.data(), input_.data() + inputBegin_, inputEnd_ - inputBegin_);
    inputEnd_ -= inputBegin_;
    inputBegin_ = 0;
  }
  socket_.async_read_some(asio::buffer(input_.data() + inputEnd_, input_.size() - inputEnd_),
                          [self = shared_from_this()](const error_code& error, std::size_t count) {
                            // Any read error, end of stream included, ends the connection.
                            if (error) return self->close();
                            self->inputEnd_ += count;
                            self->takeLines();
                          });
}

void HttpServerConnection::takeLines() {
  // The parser sees only the bytes not yet consumed. The line time-out restarts only when a line
  // completes, so trickling the bytes of one line never extends it.
  auto step = parser_.parse({input_.data() + inputBegin_, inputEnd_ - inputBegin_});
  inputBegin_ += step.consumed;
  if (step.linesCompleted > 0) expireAfter(timeouts_.line);
  switch (step.status) {
    case HttpRequestParser::Status::NeedMore:
      return readMore();
    case HttpRequestParser::Status::Complete:
      return answer(parser_.takeRequest());
    case HttpRequestParser::Status::Malformed:
      // A malformed head gets a 400 and the connection closes; an over-long line or too many lines
      // close it without an answer.
      return send(HttpResponsePlan::forServerAnswer(400, Persistence::Close, dateNow()), nullptr, Persistence::Close);
    case HttpRequestParser::Status::LineTooLong:
    case HttpRequestParser::Status::TooManyLines:
      return close();
  }
}

void HttpServerConnection::answer(const HttpRequest& request) {
  // The triage can answer a request itself, with its own persistence, before the handler is asked.
  if (auto own = HttpRequestTriage::serverAnswer(request)) {
    return send(HttpResponsePlan::forServerAnswer(own->status, own->persistence, dateNow()), nullptr, own->persistence);
  }
  Persistence persistence = HttpRequestTriage::persistence(request);
  std::shared_ptr<HttpResponse> response;
  try {
    response = handler_->httpResponseForMethod(request.method, request.target);
  } catch (const std::exception&) {
    // A hook that throws cannot answer this connection; the others go on.
    return close();
  }
  // No response from the handler is a 404 that keeps the request's persistence; a body that cannot
  // open is a 500 that closes.
  if (!response) {
    return send(HttpResponsePlan::forServerAnswer(404, persistence, dateNow()), nullptr, persistence);
  }
  if (auto error = response->openBody()) {
    log("HTTP server: " + error->description);
    return send(HttpResponsePlan::forServerAnswer(500, Persistence::Close, dateNow()), nullptr, Persistence::Close);
  }
  auto plan = HttpResponsePlan::forResponse(*response, request, persistence, dateNow(), newBoundary);
  send(std::move(plan), std::move(response), persistence);
}

// Writing ------------------------------------------------------------------------------------------

void HttpServerConnection::send(HttpResponsePlan plan, std::shared_ptr<HttpResponse> response,
                                Persistence persistence) {
  // Resets per-response state, failed_ included, so that one response's read failure does not end
  // the next.
  plan_ = std::move(plan);
  response_ = std::move(response);
  persistence_ = persistence;
  segment_ = 0;
  failed_ = false;
  writeSegment();
}

void HttpServerConnection::writeSegment() {
  if (segment_ == plan_->segments().size()) return finishResponse();
  rangeDone_ = 0;
  const auto& range = plan_->segments()[segment_].range;
  // A 20000-byte range with a descriptor goes through sendfile; one of 16384 bytes or fewer is
  // read and copied, and its first piece is read now so that it leaves in one write with the text.
  fromFile_ = range && range->length() > kCopyLimit && response_->bodyFileDescriptor() >= 0;
  writeText(plan_->segments()[segment_].text, fromFile_ ? 0 : readPiece());
}

void HttpServerConnection::writeText(const std::string& text, std::size_t pieceLength) {
  std::size_t ahead = 0;
  if (fromFile_) {
    // Held back with MSG_MORE, so that it leaves in one segment with the first bytes of the file.
    ssize_t sent = ::send(socket_.native_handle(), text.data(), text.size(), MSG_MORE | MSG_NOSIGNAL);
    if (sent > 0) ahead = static_cast<std::size_t>(sent);
  }
  // The rest of the text and the first piece go out in one write; the write time-out covers the text.
  textInFlight_ = text.size() - ahead;
  // With no text left, no write deadline is set; noteWritten then starts the body's time-out.
  if (textInFlight_ > 0) expireAfter(timeouts_.write);
  std::array<asio::const_buffer, 2> buffers{asio::buffer(text) + ahead, asio::buffer(piece_.data(), pieceLength)};
  asio::async_write(
      socket_, buffers, [this](const error_code& error, std::size_t written) { return noteWritten(error, written); },
      [self = shared_from_this()](const error_code& error, std::size_t) { self->onWritten(error); });
}

void HttpServerConnection::writePiece() {
  std::size_t length = readPiece();
  // writePiece runs only with bytes left in the range, so 0 here means the read failed and
  // onWritten closes on failed_.
  if (length == 0) return onWritten({});
  asio::async_write(
      socket_, asio::buffer(piece_.data(), length),
      [this](const error_code& error, std::size_t written) { return noteWritten(error, written); },
      [self = shared_from_this()](const error_code& error, std::size_t) { self->onWritten(error); });
}

void HttpServerConnection::sendFilePiece() {
  const auto& range = plan_->segments()[segment_].range;
  // sendfile gets the range start plus what is already sent and its own offset variable, so the
  // file's position is not used; range 300000, done 262144 gives wanted 37856.
  auto offset = static_cast<off_t>(range->first + rangeDone_);
  auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kPieceLength, range->length() - rangeDone_));
  ssize_t sent = ::sendfile(socket_.native_handle(), response_->bodyFileDescriptor(), &offset, wanted);
  // A full socket buffer: once it is writable, onWritten comes back here, since rangeDone_ is
  // unchanged.
  if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
    socket_.async_wait(asio::socket_base::wait_write,
                       [self = shared_from_this()](const error_code& error) { self->onWritten(error); });
    return;
  }
  // An error, or the end of a file shorter than when the response was made: what went out stays, the
  // connection closes.
  if (sent <= 0) return close();
  expireAfter(timeouts_.bodyProgress);
  rangeDone_ += static_cast<std::uint64_t>(sent);
  if (rangeDone_ == range->length()) return onWritten({});
  // One piece per turn, so that the other connections on the strand get theirs.
  asio::post(socket_.get_executor(), [self = shared_from_this()] { self->onWritten({}); });
}

std::size_t HttpServerConnection::noteWritten(const error_code& error, std::size_t written) {
  // written counts all bytes of this write, so once it reaches the text's length the body's
  // time-out takes over; transfer_all keeps writing until everything is out or an error comes.
  if (written >= textInFlight_) {
    textInFlight_ = 0;
    expireAfter(timeouts_.bodyProgress);
  }
  return asio::transfer_all()(error, written);
}

void HttpServerConnection::onWritten(const error_code& error) {
  // A failed read closes only after the bytes read before it went out.
  if (error || failed_) return close();
  const auto& range = plan_->segments()[segment_].range;
  // Bytes left in the range continue by the same path writeSegment chose for it.
  if (range && rangeDone_ < range->length()) return fromFile_ ? sendFilePiece() : writePiece();
  ++segment_;
  writeSegment();
}

std::size_t HttpServerConnection::readPiece() {
  const auto& range = plan_->segments()[segment_].range;
  if (!range || failed_) return 0;
  // At most one piece per call; piece_ grows to the largest piece seen and is never shrunk.
  std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kPieceLength, range->length() - rangeDone_));
  if (piece_.size() < wanted) piece_.resize(wanted);
  std::size_t got = 0;
  while (got < wanted) {
    auto count = response_->readData(range->first + rangeDone_ + got, {piece_.data() + got, wanted - got});
    // Both a failed read and a read of zero bytes end the range.
    if (!count || *count == 0) {
      // Removed, unreadable or shorter than when the response was made: what is read goes out, then
      // the connection closes.
      failed_ = true;
      break;
    }
    got += *count;
  }
  rangeDone_ += got;
  return got;
}

void HttpServerConnection::finishResponse() {
  plan_.reset();
  response_.reset();
  // On keep-alive, takeLines runs before any read because a pipelined request may already be
  // buffered; if not, the parser asks for more and readMore follows.
  if (persistence_ == Persistence::Close) return lingerThenClose();
  expireAfter(timeouts_.line);
  takeLines();
}

// Closing ------------------------------------------------------------------------------------------

void HttpServerConnection::lingerThenClose() {
  error_code ignored;
  // Sends the end of the stream while the line time-out bounds how long the client's remaining
  // bytes are drained.
  socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  expireAfter(timeouts_.line);
  drain();
}

void HttpServerConnection::drain() {
  socket_.async_read_some(asio::buffer(input_), [self = shared_from_this()](const error_code& error, std::size_t) {
    if (error) return self->close();
    self->drain();
  });
}

void HttpServerConnection::close() {
  // Cancelling the timer wakes waitForDeadline, which sees closed_ and stops, releasing its hold
  // on the object.
  if (closed_) return;
  closed_ = true;
  error_code ignored;
  socket_.close(ignored);
  timer_.cancel();
}

// Time-outs ----------------------------------------------------------------------------------------

void HttpServerConnection::expireAfter(std::chrono::milliseconds timeout) {
  setDeadline(std::chrono::steady_clock::now() + timeout);
}

// deadline_ always holds the latest deadline. Timer at T+30s and new deadline T+60s: only
// deadline_ changes, and the firing at T+30s rearms to T+60s. New deadline T+10s: the pending wait
// is cancelled, comes back, and rearms to T+10s.
void HttpServerConnection::setDeadline(TimePoint deadline) {
  deadline_ = deadline;
  // Only an earlier deadline moves the timer; its cancelled wait comes back and waits again.
  if (deadline < timer_.expiry()) timer_.expires_at(deadline);
}

void HttpServerConnection::waitForDeadline() {
  timer_.async_wait([self = shared_from_this()](const error_code&) {
    if (self->closed_) return;
    // The wait's error is ignored; only whether deadline_ has passed decides between closing and
    // rearming.
    if (self->deadline_ <= std::chrono::steady_clock::now()) return self->close();
    self->timer_.expires_at(self->deadline_);
    self->waitForDeadline();
  });
}

}  // namespace platform
