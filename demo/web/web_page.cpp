#include "demo/web/web_page.h"

namespace vanta {

namespace {

// @W@, @H@ and @TITLE@ are filled in. Key codes go as the browser reports them (keyCode), which
// in Chromium are the Windows virtual-key codes the game knows; Firefox reports its own codes
// for minus, equals and semicolon (173, 61, 59), which go as the Windows ones. Inputs go one at a
// time, in order.
constexpr const char* kPage = R"html(<!doctype html>
<html><head><meta charset="utf-8"><title>@TITLE@</title>
<style>
html, body { margin: 0; background: #1b1b24; }
canvas { display: block; margin: 24px auto; width: @W@px; height: @H@px; image-rendering: pixelated; }
</style></head>
<body><canvas id="game" width="@W@" height="@H@"></canvas>
<script>
"use strict";
const canvas = document.getElementById("game");
const context = canvas.getContext("2d", { alpha: false });
context.imageSmoothingEnabled = false;
let version = 0;
async function showFrames() {
  for (;;) {
    try {
      const reply = await fetch("/frame?after=" + version, { cache: "no-store" });
      if (reply.status !== 200) continue;
      const bytes = new Uint8ClampedArray(await reply.arrayBuffer());
      version = Number(reply.headers.get("X-Frame-Version"));
      context.putImageData(new ImageData(bytes, @W@, @H@), 0, 0);
    } catch (e) {
      await new Promise(done => setTimeout(done, 500));
    }
  }
}
let sending = Promise.resolve();
function send(line) {
  sending = sending.then(() => fetch("/input", { method: "POST", body: line }).catch(() => {}));
}
const gameButton = { 0: 0, 1: 2, 2: 1 };  // the page's middle and right are the game's 2 and 1
function mouse(event, down) {
  if (!(event.button in gameButton)) return;
  send("click " + Math.floor(event.offsetX) + " " + Math.floor(event.offsetY) + " " + gameButton[event.button] +
       " " + (down ? 1 : 0));
}
canvas.addEventListener("mousedown", event => { mouse(event, true); event.preventDefault(); });
canvas.addEventListener("mouseup", event => mouse(event, false));
canvas.addEventListener("contextmenu", event => event.preventDefault());
const windowsKey = code => ({173: 189, 61: 187, 59: 186})[code] || code;
window.addEventListener("keydown", event => { if (!event.repeat && event.keyCode) send("key " + windowsKey(event.keyCode) + " 0"); });
window.addEventListener("keyup", event => { if (event.keyCode) send("key " + windowsKey(event.keyCode) + " 1"); });
showFrames();
</script></body></html>
)html";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string WebPage(int width, int height) {
    std::string page = kPage;
    ReplaceAll(page, "@W@", std::to_string(width));
    ReplaceAll(page, "@H@", std::to_string(height));
    ReplaceAll(page, "@TITLE@", kWebPageTitle);
    return page;
}

}  // namespace vanta
