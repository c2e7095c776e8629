/*
 * Runs a page in WebKitGTK behind the WebEngine interface: each engine owns a WebKitWebView and a
 * user content manager, registers one script message handler per channel, and turns WebKit's
 * signals into the events of its options. Every view shares one web context, made lazily by
 * WebsiteData, which the maker's closure holds and each engine keeps alive. After a load finishes,
 * a short script waits two animation frames before contentReady fires, and a cancellable stops
 * that report once the engine is gone. Scroll bounce is switched by adding or removing one user
 * style sheet.
 */
#include "platform/web/WebKitEngine.h"

#include <webkit2/webkit2.h>

#include "platform/foundation/Log.h"
#include "platform/web/HeadlessWebEngine.h"

namespace platform {
namespace {

// The root scroller does not spring back past the page's edges; a user style sheet marked important
// wins over the page's own rules.
constexpr const char* kNoBounceStyle = "html { overscroll-behavior: none !important; }";

// Resolves after the page has drawn: two animation frames after the load.
constexpr const char* kDrawnScript =
    "await new Promise(resolve => requestAnimationFrame(() => requestAnimationFrame(resolve))); return true;";

// Takes ownership of a GLib string: it copies the text, reading null as empty, then frees the
// original.
std::string takeText(char* text) {
  std::string result = text ? text : "";
  g_free(text);
  return result;
}

ScriptValue toScriptValue(JSCValue* value) {
  using Kind = ScriptValue::Kind;
  if (jsc_value_is_string(value)) return {Kind::String, takeText(jsc_value_to_string(value))};
  if (jsc_value_is_number(value)) return {Kind::Number, takeText(jsc_value_to_string(value))};
  if (jsc_value_is_boolean(value)) return {Kind::Boolean, takeText(jsc_value_to_string(value))};
  if (jsc_value_is_null(value)) return {Kind::Null, "null"};
  if (jsc_value_is_undefined(value)) return {Kind::Undefined, "undefined"};
  // Any value that is none of the scalar kinds above is reported as Array when it is an array, and
  // as Object otherwise.
  const Kind kind = jsc_value_is_array(value) ? Kind::Array : Kind::Object;
  // Objects that JSON cannot hold (cycles, for one) read as script prints them.
  if (char* json = jsc_value_to_json(value, 0)) return {kind, takeText(json)};
  return {kind, takeText(jsc_value_to_string(value))};
}

}  // namespace

// One web context over one website data manager, made with the first engine and shared by every view
// of the program: two contexts on the same folders would each run a network process over the same files.
class WebKitEngine::WebsiteData {
 public:
  WebsiteData(std::filesystem::path dataFolder, std::filesystem::path cacheFolder)
      : dataFolder_(std::move(dataFolder)), cacheFolder_(std::move(cacheFolder)) {}
  // The context exists only after the first call to context(), so it is released only when it was
  // made.
  ~WebsiteData() {
    if (context_) g_object_unref(context_);
  }
  WebsiteData(const WebsiteData&) = delete;
  WebsiteData& operator=(const WebsiteData&) = delete;

  // Made on the first call and reused afterwards; the local reference to the data manager is
  // dropped once it has been handed to the context.
  WebKitWebContext* context() {
    if (context_) return context_;
    WebKitWebsiteDataManager* manager =
        webkit_website_data_manager_new("base-data-directory", dataFolder_.c_str(), "base-cache-directory",
                                        cacheFolder_.c_str(), nullptr);
    context_ = webkit_web_context_new_with_website_data_manager(manager);
    g_object_unref(manager);
    return context_;
  }

 private:
  std::filesystem::path dataFolder_;
  std::filesystem::path cacheFolder_;
  WebKitWebContext* context_ = nullptr;
};

// Holds one engine's WebKit objects and the static callbacks that GLib calls with raw pointers
// into it; it lives on the heap behind a unique_ptr, so its address stays fixed for those
// pointers.
struct WebKitEngine::Impl {
  // The user data of one channel's signal handler: the engine to report to and the channel's name.
  struct Channel {
    Impl* engine;
    std::string name;
  };

  WebEngineOptions options;
  std::shared_ptr<WebsiteData> websiteData;  // outlives the view
  // Each Channel is held by unique_ptr so that its address stays fixed while the vector grows,
  // because the signal handlers keep raw pointers to it.
  std::vector<std::unique_ptr<Channel>> channels;
  WebKitUserContentManager* manager = nullptr;
  WebKitWebView* view = nullptr;
  WebKitUserStyleSheet* noBounce = nullptr;
  // Cancelled in the destructor so that the drawn callback of a pending script call never reaches
  // a freed engine.
  GCancellable* cancellable = g_cancellable_new();
  // Handler ids, kept so the handlers can be disconnected before the Impl they point into is
  // destroyed.
  std::vector<gulong> managerHandlers;
  std::vector<gulong> viewHandlers;

  Impl(WebEngineOptions o, std::shared_ptr<WebsiteData> data) : options(std::move(o)), websiteData(std::move(data)) {
    manager = webkit_user_content_manager_new();
    // For each channel, the detailed signal script-message-received::<name> is connected, then the
    // name is registered; a failed registration is logged and construction goes on.
    for (const auto& name : options.messageChannels) {
      auto& channel = channels.emplace_back(std::make_unique<Channel>(Channel{this, name}));
      const std::string signal = "script-message-received::" + name;
      managerHandlers.push_back(
          g_signal_connect(manager, signal.c_str(), G_CALLBACK(&Impl::messageReceived), channel.get()));
      if (!webkit_user_content_manager_register_script_message_handler(manager, name.c_str())) {
        log("Cannot register the script message handler " + name);
      }
    }
    // g_object_new sets the shared context and this engine's content manager at construction;
    // ref_sink takes the floating reference, so the engine owns the view until the destructor
    // drops it.
    view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", websiteData->context(),
                                        "user-content-manager", manager, nullptr));
    g_object_ref_sink(view);
    viewHandlers.push_back(g_signal_connect(view, "load-changed", G_CALLBACK(&Impl::loadChanged), this));
    viewHandlers.push_back(g_signal_connect(view, "load-failed", G_CALLBACK(&Impl::loadFailed), this));
    // Made once and kept; setScrollBounces only adds it to the manager or removes it.
    noBounce = webkit_user_style_sheet_new(kNoBounceStyle, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                           WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
  }

  // The pending drawn call is cancelled first. Handlers are then disconnected while the view and
  // manager still exist, the channels are unregistered, and the widget is destroyed, which takes
  // it out of any container. Only after that are the engine's references dropped.
  ~Impl() {
    g_cancellable_cancel(cancellable);
    g_object_unref(cancellable);
    for (gulong id : viewHandlers) g_signal_handler_disconnect(view, id);
    for (gulong id : managerHandlers) g_signal_handler_disconnect(manager, id);
    for (const auto& channel : options.messageChannels) {
      webkit_user_content_manager_unregister_script_message_handler(manager, channel.c_str());
    }
    gtk_widget_destroy(GTK_WIDGET(view));
    g_object_unref(view);
    g_object_unref(manager);
    webkit_user_style_sheet_unref(noBounce);
  }

  // Converts the posted JavaScript value and reports it under the channel's name, reaching the
  // engine through the Channel given when the signal was connected.
  static void messageReceived(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer data) {
    const auto* channel = static_cast<Channel*>(data);
    const auto& events = channel->engine->options.events;
    ScriptMessage message{channel->name, toScriptValue(webkit_javascript_result_get_js_value(result))};
    if (events.messageReceived) events.messageReceived(message);
  }

  static void loadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    const auto& events = self->options.events;
    if (event == WEBKIT_LOAD_STARTED && events.loadStarted) events.loadStarted();
    // Events other than started and finished stop here; a finished load reports loadFinished, then
    // runs the two-frame script, and contentReady follows in drawn.
    if (event != WEBKIT_LOAD_FINISHED) return;
    if (events.loadFinished) events.loadFinished();
    // A length of -1 marks a NUL-terminated script; it takes no arguments, world or source
    // address, and the engine's cancellable ties the call to the engine's life.
    webkit_web_view_call_async_javascript_function(self->view, kDrawnScript, -1, nullptr, nullptr, nullptr,
                                                   self->cancellable, &Impl::drawn, self);
  }

  // The result value is released unread. Only cancellation stops the report, so a call that fails
  // with any other error still fires contentReady.
  static void drawn(GObject* source, GAsyncResult* result, gpointer data) {
    GError* error = nullptr;
    JSCValue* value = webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (value) g_object_unref(value);
    // A cancelled call belongs to an engine that is gone.
    const bool cancelled = error && g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_clear_error(&error);
    if (cancelled) return;
    auto* self = static_cast<Impl*>(data);
    if (self->options.events.contentReady) self->options.events.contentReady();
  }

  // With a GError, the Error takes its domain name, its code, and the text "<uri>: <message>".
  // Without one it gets WebKitNetworkError, code 0 and "<uri>: load failed"; a null uri reads as
  // empty.
  static gboolean loadFailed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer data) {
    auto* self = static_cast<Impl*>(data);
    Error failure{error ? g_quark_to_string(error->domain) : "WebKitNetworkError", error ? error->code : 0,
                  std::string(uri ? uri : "") + ": " + (error ? error->message : "load failed")};
    if (self->options.events.loadFailed) self->options.events.loadFailed(failure);
    // FALSE lets WebKit's other handlers and its default handling of the failure run as well.
    return FALSE;
  }
};

WebKitEngine::WebKitEngine(WebEngineOptions options, std::shared_ptr<WebsiteData> websiteData)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(websiteData))) {}

WebKitEngine::~WebKitEngine() = default;

// The closure shares one WebsiteData among every engine it makes, so all views use the same
// context and folders.
WebEngineFactory::Maker WebKitEngine::maker(std::filesystem::path dataFolder, std::filesystem::path cacheFolder) {
  auto websiteData = std::make_shared<WebsiteData>(std::move(dataFolder), std::move(cacheFolder));
  return [websiteData](WebEngineOptions options) -> std::unique_ptr<WebEngine> {
    // WebKitGTK cannot make a view before GTK has a display; a page nobody can see is the lesser harm.
    if (!gdk_display_get_default()) {
      log("No display for the web view: its page is not shown");
      return HeadlessWebEngine::make(std::move(options));
    }
    return std::make_unique<WebKitEngine>(std::move(options), websiteData);
  };
}

// WebKit is given the URL's absolute string.
void WebKitEngine::load(const URL& url) { webkit_web_view_load_uri(impl_->view, url.absoluteString().c_str()); }

// Starts each time from no user style sheets and adds the no-bounce sheet only when bouncing is
// off, so repeated calls never stack it.
void WebKitEngine::setScrollBounces(bool bounces) {
  webkit_user_content_manager_remove_all_style_sheets(impl_->manager);
  if (!bounces) webkit_user_content_manager_add_style_sheet(impl_->manager, impl_->noBounce);
}

// The widget is the view itself, owned by the engine and destroyed with it.
void* WebKitEngine::widget() { return GTK_WIDGET(impl_->view); }

}  // namespace platform
