// Star Catcher: catch stars, dodge bombs. Runs in any browser; inside the game host it also talks to
// the application through the "notification" message channel.
"use strict";

// Messages the host understands: "3^" rate, "2^" and "5^" more games, "7^" full-screen request,
// "firstPaint" the first frame shown (the host logs it; bench/banner times it).
function notifyHost(message) {
  const handlers = window.webkit && window.webkit.messageHandlers;
  if (handlers && handlers.notification) handlers.notification.postMessage(message);
}

// Storage may be unavailable (private browsing, some file:// pages); the best score then lasts a session.
function readBest() {
  try {
    return localStorage.getItem("starCatcherBest") || 0;
  } catch (error) {
    return 0;
  }
}

function saveBest(value) {
  try {
    localStorage.setItem("starCatcherBest", String(value));
  } catch (error) {
    // keep it in memory only
  }
}

const canvas = document.getElementById("stage");
const ctx = canvas.getContext("2d");
const startPanel = document.getElementById("start");
const overPanel = document.getElementById("over");
const resultText = document.getElementById("result");

const BASKET_WIDTH = 90;
const BASKET_HEIGHT = 22;
const KEY_SPEED = 520;  // points per second

let width = 0;
let height = 0;
let state = "title";  // "title", "playing", "paused", "over"
let basketX = 0;
let targetX = null;   // where the pointer wants the basket; null when keys steer
let keys = { left: false, right: false };
let items = [];
let sparks = [];
let score = 0;
let lives = 3;
let combo = 0;
let elapsed = 0;
let spawnTimer = 0;
let best = Number(readBest());
let lastTime = 0;
const sky = [];

function resize() {
  const ratio = window.devicePixelRatio || 1;
  width = window.innerWidth;
  height = window.innerHeight;
  canvas.width = Math.round(width * ratio);
  canvas.height = Math.round(height * ratio);
  ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
  basketX = Math.min(Math.max(basketX || width / 2, BASKET_WIDTH / 2), width - BASKET_WIDTH / 2);
  sky.length = 0;
  for (let i = 0; i < 70; i++) sky.push({ x: Math.random() * width, y: Math.random() * height, r: Math.random() * 1.4 + 0.3 });
}

function startGame() {
  items = [];
  sparks = [];
  score = 0;
  lives = 3;
  combo = 0;
  elapsed = 0;
  spawnTimer = 0;
  state = "playing";
  startPanel.classList.add("hidden");
  overPanel.classList.add("hidden");
}

function endGame() {
  state = "over";
  best = Math.max(best, score);
  saveBest(best);
  resultText.textContent = "Score " + score + " \u2022 best " + best;
  overPanel.classList.remove("hidden");
  notifyHost("7^");
}

function togglePause() {
  if (state === "playing") state = "paused";
  else if (state === "paused") state = "playing";
}

// Difficulty grows for about a minute, then stays hard.
function level() {
  return Math.min(elapsed / 60, 1);
}

function spawn() {
  const roll = Math.random();
  const bombChance = 0.18 + 0.17 * level();
  const kind = roll < bombChance ? "bomb" : roll < bombChance + 0.12 ? "gold" : "star";
  items.push({
    kind,
    x: 20 + Math.random() * (width - 40),
    y: -20,
    speed: (140 + Math.random() * 80) * (1 + 1.3 * level()),
    spin: Math.random() * Math.PI,
  });
}

function burst(x, y, color) {
  for (let i = 0; i < 14; i++) {
    const angle = Math.random() * Math.PI * 2;
    const speed = 60 + Math.random() * 160;
    sparks.push({ x, y, vx: Math.cos(angle) * speed, vy: Math.sin(angle) * speed, life: 0.6, color });
  }
}

function update(dt) {
  elapsed += dt;
  spawnTimer -= dt;
  if (spawnTimer <= 0) {
    spawn();
    spawnTimer = 0.75 - 0.45 * level();
  }
  if (targetX !== null) basketX += (targetX - basketX) * Math.min(1, dt * 14);
  if (keys.left) basketX -= KEY_SPEED * dt;
  if (keys.right) basketX += KEY_SPEED * dt;
  basketX = Math.min(Math.max(basketX, BASKET_WIDTH / 2), width - BASKET_WIDTH / 2);

  const basketTop = height - 40;
  for (const item of items) {
    item.y += item.speed * dt;
    item.spin += dt * 3;
    const caught = item.y > basketTop - 10 && item.y < basketTop + BASKET_HEIGHT && Math.abs(item.x - basketX) < BASKET_WIDTH / 2 + 8;
    if (caught) {
      item.done = true;
      if (item.kind === "bomb") {
        lives -= 1;
        combo = 0;
        burst(item.x, item.y, "#e07a5f");
        if (lives <= 0) endGame();
      } else {
        combo += 1;
        score += (item.kind === "gold" ? 5 : 1) * Math.min(1 + Math.floor(combo / 5), 5);
        burst(item.x, item.y, item.kind === "gold" ? "#f2cc8f" : "#81b29a");
      }
    } else if (item.y > height + 20) {
      item.done = true;
      if (item.kind !== "bomb") combo = 0;
    }
  }
  items = items.filter((item) => !item.done);
  for (const spark of sparks) {
    spark.x += spark.vx * dt;
    spark.y += spark.vy * dt;
    spark.vy += 300 * dt;
    spark.life -= dt;
  }
  sparks = sparks.filter((spark) => spark.life > 0);
}

function drawStar(x, y, radius, spin, color) {
  ctx.beginPath();
  for (let i = 0; i < 10; i++) {
    const r = i % 2 === 0 ? radius : radius * 0.45;
    const angle = spin + (i * Math.PI) / 5;
    ctx.lineTo(x + Math.cos(angle) * r, y + Math.sin(angle) * r);
  }
  ctx.closePath();
  ctx.fillStyle = color;
  ctx.fill();
}

function drawBomb(x, y) {
  ctx.fillStyle = "#3d405b";
  ctx.beginPath();
  ctx.arc(x, y, 13, 0, Math.PI * 2);
  ctx.fill();
  ctx.strokeStyle = "#e07a5f";
  ctx.lineWidth = 3;
  ctx.beginPath();
  ctx.moveTo(x + 6, y - 10);
  ctx.lineTo(x + 12, y - 18);
  ctx.stroke();
}

function draw() {
  ctx.fillStyle = "#0b1026";
  ctx.fillRect(0, 0, width, height);
  ctx.fillStyle = "rgba(244, 241, 222, 0.7)";
  for (const dot of sky) {
    ctx.beginPath();
    ctx.arc(dot.x, dot.y, dot.r, 0, Math.PI * 2);
    ctx.fill();
  }
  for (const item of items) {
    if (item.kind === "bomb") drawBomb(item.x, item.y);
    else drawStar(item.x, item.y, item.kind === "gold" ? 16 : 12, item.spin, item.kind === "gold" ? "#f2cc8f" : "#81b29a");
  }
  for (const spark of sparks) {
    ctx.globalAlpha = Math.max(spark.life / 0.6, 0);
    ctx.fillStyle = spark.color;
    ctx.fillRect(spark.x - 2, spark.y - 2, 4, 4);
  }
  ctx.globalAlpha = 1;

  const basketTop = height - 40;
  ctx.fillStyle = "#f4f1de";
  ctx.beginPath();
  ctx.moveTo(basketX - BASKET_WIDTH / 2, basketTop);
  ctx.lineTo(basketX + BASKET_WIDTH / 2, basketTop);
  ctx.lineTo(basketX + BASKET_WIDTH / 2 - 12, basketTop + BASKET_HEIGHT);
  ctx.lineTo(basketX - BASKET_WIDTH / 2 + 12, basketTop + BASKET_HEIGHT);
  ctx.closePath();
  ctx.fill();

  ctx.fillStyle = "#f4f1de";
  ctx.font = "bold 20px system-ui, sans-serif";
  ctx.textAlign = "left";
  ctx.fillText("Score " + score, 12, 30);
  ctx.font = "16px system-ui, sans-serif";
  ctx.fillText("\u2665".repeat(Math.max(lives, 0)) + (combo >= 5 ? "   combo x" + Math.min(1 + Math.floor(combo / 5), 5) : ""), 12, 54);
  if (state === "paused") {
    ctx.textAlign = "center";
    ctx.font = "bold 32px system-ui, sans-serif";
    ctx.fillText("Paused", width / 2, height / 2);
  }
}

function frame(time) {
  const dt = Math.min((time - lastTime) / 1000 || 0, 0.05);
  lastTime = time;
  if (state === "playing") update(dt);
  draw();
  requestAnimationFrame(frame);
}

function pointerTo(clientX) {
  targetX = clientX - canvas.getBoundingClientRect().left;
}

canvas.addEventListener("mousemove", (event) => pointerTo(event.clientX));
canvas.addEventListener("click", () => {
  if (state === "paused") state = "playing";
});
canvas.addEventListener("touchstart", (event) => {
  pointerTo(event.touches[0].clientX);
  event.preventDefault();
}, { passive: false });
canvas.addEventListener("touchmove", (event) => {
  pointerTo(event.touches[0].clientX);
  event.preventDefault();
}, { passive: false });

window.addEventListener("keydown", (event) => {
  const key = event.key.toLowerCase();
  if (key === "arrowleft" || key === "a") keys.left = true;
  else if (key === "arrowright" || key === "d") keys.right = true;
  else if (key === "p") togglePause();
  else if ((key === " " || key === "enter") && (state === "title" || state === "over")) startGame();
  else return;
  targetX = null;
  event.preventDefault();
});
window.addEventListener("keyup", (event) => {
  const key = event.key.toLowerCase();
  if (key === "arrowleft" || key === "a") keys.left = false;
  if (key === "arrowright" || key === "d") keys.right = false;
});
window.addEventListener("blur", () => {
  keys = { left: false, right: false };
  if (state === "playing") state = "paused";
});
window.addEventListener("resize", resize);

document.getElementById("play").addEventListener("click", startGame);
document.getElementById("again").addEventListener("click", startGame);
document.getElementById("rate").addEventListener("click", () => notifyHost("3^"));
document.getElementById("more").addEventListener("click", () => notifyHost("2^"));
document.getElementById("moreOver").addEventListener("click", () => notifyHost("5^"));

resize();
requestAnimationFrame(frame);
// The second frame's callback runs once the first frame has been painted.
requestAnimationFrame(() => requestAnimationFrame(() => notifyHost("firstPaint")));
