// The page script of the web grid page that Tavro writes when a grid
// window's web button is clicked. That page carries the whole grid as hidden
// fields of its form "grid" and ends with
//
//   $(document).ready(doBtn('<the button's label>'));
//
// doBtn puts the label into the form as the field "NimbrelAction" and posts
// the form, once, to the page's handler ("Tavrola" below the page's base
// address, /Nimbrel/), where the server script takes the grid over. The
// page's Continue button submits the form with the action "OK" for a browser
// that did not post by itself (scripts off, or the library missing); once
// the page has posted, pressing it posts nothing more.
//
// The web grid server answers /jquery.js from Debian's libjs-jquery package;
// without it the closing call cannot run, and the page says so.
(function () {
  "use strict";

  var posted = false;

  function whenReady(run) {
    if (document.readyState === "loading")
      document.addEventListener("DOMContentLoaded", run);
    else
      run();
  }

  function say(text, kind) {
    var line = document.createElement("p");
    line.className = "nimbrel-" + kind;
    line.textContent = text;
    document.body.appendChild(line);
  }

  window.doBtn = function (action) {
    whenReady(function () {
      if (posted)
        return;
      var form = document.forms.grid;
      if (!form) {
        say("This page holds no grid to send.", "problem");
        return;
      }
      var field = form.elements.NimbrelAction;
      if (!field) {
        field = document.createElement("input");
        field.type = "hidden";
        field.name = "NimbrelAction";
        form.appendChild(field);
      }
      field.value = String(action);
      posted = true;
      say("Sending the grid to the server\u2026", "status");
      form.submit();
    });
  };

  whenReady(function () {
    var form = document.forms.grid;
    if (form)
      form.addEventListener("submit", function (event) {
        if (posted) {
          event.preventDefault();
          return;
        }
        posted = true;
        say("Sending the grid to the server\u2026", "status");
      });
    if (!window.jQuery)
      say("The script library /jquery.js did not load, so the page cannot send the grid by itself. " +
          "The Tavro web grid server serves it from Debian's libjs-jquery package: install it " +
          "(sudo apt install libjs-jquery), then press Continue.", "problem");
  });
})();
