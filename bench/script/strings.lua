collectgarbage("collect")
local before = collectgarbage("count")
local t = os.clock()
local a = {}
for i = 0, 999999 do
  a[i + 1] = "item " .. i
end
local held = (collectgarbage("count") - before) * 1024
local s = table.concat(a, ",")
print(os.clock() - t, held)
